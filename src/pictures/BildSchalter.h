#pragma once
// The program-wide switches that picture settings consult while they paint, read and write. They
// sit here, below the document, because the pictures of calendar items and fills obey them too;
// the document's editor state hands them on under the same names.

namespace opv {

// On while pages are printed or exported: pictures are decoded at full size for the page at hand
// and no screen-only placeholder is drawn.
bool AusgabeAktiv();
void SetAusgabeAktiv(bool Value);

// On while the preview picture of a layout file is drawn; missing pictures show the preview
// placeholders then.
bool VorschauRendern();
void SetVorschauRendern(bool Value);

// On while fields are written to the clipboard: pooled pictures then travel as whole records
// instead of references into the document's picture pool, which another program cannot see.
bool CopyFullPictures();
void SetCopyFullPictures(bool Value);

// On while fields are read from the clipboard: pooled pictures come as whole records.
bool PasteFullPictures();
void SetPasteFullPictures(bool Value);

} // namespace opv
