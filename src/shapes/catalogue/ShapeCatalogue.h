#pragma once

namespace opv {

// Hands the builders and adjust routines of the predefined shape kinds to the shape model. Called
// once at start, before the shape unit renders its thumbnails.
void RegisterShapeCatalogue();

} // namespace opv
