#pragma once
// The object layer of the drawing code: one class per kind of drawing object. The unit is large,
// so its classes live in headers of their own, named with the unit's prefix.
#include "graphics/MyGDIPAPI.h"
#include "graphics/MyGDIPOBJ_Matrix.h"
#include "graphics/MyGDIPOBJ_Path.h"
#include "graphics/MyGDIPOBJ_Region.h"
#include "graphics/MyGDIPOBJ_Font.h"
#include "graphics/MyGDIPOBJ_Image.h"
#include "graphics/MyGDIPOBJ_Brush.h"
#include "graphics/MyGDIPOBJ_Pen.h"
#include "graphics/MyGDIPOBJ_Graphics.h"
