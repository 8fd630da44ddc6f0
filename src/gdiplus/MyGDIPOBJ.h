#pragma once
// The object layer of the drawing code: one class per kind of drawing object. The unit is large,
// so its classes live in headers of their own, named with the unit's prefix.
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
