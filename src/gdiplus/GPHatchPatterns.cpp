/*
 * Keeps 8 by 8 two-colour bitmaps for the hatch styles and turns one of them into a small image in
 * two given colours. The bitmaps are drawn as text and packed into bytes at compile time, one byte
 * per row with the leftmost pixel in the top bit. They are then gathered in a table indexed by the
 * numeric style, so the order of that table has to follow the enum. At run time a style is looked
 * up in the table and each bit picks the foreground or background colour.
 */
#include "gdiplus/GPHatchPatterns.h"

namespace opv {

namespace {

// A cell written as eight rows of eight characters, '#' for foreground.
constexpr THatchCell Cell(std::array<const char *, 8> rows)
{
    // The braces matter: the function is evaluated at compile time, where reading or returning
    // uninitialised bytes is an error.
    THatchCell cell {};
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            // Any character other than '#' counts as background. Column 0 goes to bit 0x80 and
            // column 7 to 0x01, so ".#...#.." becomes 0x40 | 0x04 = 0x44.
            if (rows[y][x] == '#')
                bits |= uint8_t(0x80u >> x);
        }
        cell[y] = bits;
    }
    return cell;
}

// Swaps foreground and background, so a cell with n set pixels gives one with 64 - n. The table
// uses it for its five densest dot patterns: Percent05 has 4 pixels set and its inverse 60.
constexpr THatchCell Inverted(const THatchCell &cell)
{
    THatchCell result {};
    // ~ works on a promoted int, and the cast cuts the result back to eight bits: 0x44 becomes
    // 0xBB.
    for (int y = 0; y < 8; ++y)
        result[y] = uint8_t(~cell[y]);
    return result;
}

// clang-format off
constexpr THatchCell Horizontal = Cell({"########", "........", "........", "........",
                                        "........", "........", "........", "........"});
constexpr THatchCell Vertical = Cell({"#.......", "#.......", "#.......", "#.......",
                                      "#.......", "#.......", "#.......", "#......."});
// The last pixel, at the bottom right, meets the first pixel of the diagonally next tile, so the
// line runs on across tiles.
constexpr THatchCell ForwardDiagonal = Cell({"#.......", ".#......", "..#.....", "...#....",
                                             "....#...", ".....#..", "......#.", ".......#"});
constexpr THatchCell BackwardDiagonal = Cell({".......#", "......#.", ".....#..", "....#...",
                                              "...#....", "..#.....", ".#......", "#......."});
// Only the top and left edges are drawn. The neighbouring tiles supply the other two sides, which
// keeps the grid lines one pixel wide.
constexpr THatchCell Cross = Cell({"########", "#.......", "#.......", "#.......",
                                   "#.......", "#.......", "#.......", "#......."});
// With an even cell size the diagonals share no pixel; they cross in a 2 by 2 block at the centre,
// and another forms where four tiles meet.
constexpr THatchCell DiagonalCross = Cell({"#......#", ".#....#.", "..#..#..", "...##...",
                                           "...##...", "..#..#..", ".#....#.", "#......#"});
// Dot densities: the light ones are sparse lattices, the dark ones the inverted light ones.
constexpr THatchCell Percent05 = Cell({"#.......", "........", "....#...", "........",
                                       "#.......", "........", "....#...", "........"});
constexpr THatchCell Percent10 = Cell({"#...#...", "........", "..#...#.", "........",
                                       "#...#...", "........", "..#...#.", "........"});
// Sets 16 of 64 pixels, just as many as Percent25; the two differ in arrangement, as here no row
// is left empty.
constexpr THatchCell Percent20 = Cell({"#...#...", "..#...#.", "#...#...", "..#...#.",
                                       "#...#...", "..#...#.", "#...#...", "..#...#."});
constexpr THatchCell Percent25 = Cell({"#.#.#.#.", "........", ".#.#.#.#", "........",
                                       "#.#.#.#.", "........", ".#.#.#.#", "........"});
// Four rows of four pixels and four rows of one make 20 of 64, so the inverted cell has 44.
constexpr THatchCell Percent30 = Cell({"#.#.#.#.", ".#......", "#.#.#.#.", ".....#..",
                                       "#.#.#.#.", ".#......", "#.#.#.#.", ".....#.."});
constexpr THatchCell Percent40 = Cell({"#.#.#.#.", ".#...#..", "#.#.#.#.", "...#...#",
                                       "#.#.#.#.", ".#...#..", "#.#.#.#.", "...#...#"});
// Exactly half the pixels are set. Inverting it would merely shift the pattern by one pixel.
constexpr THatchCell Percent50 = Cell({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                       "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"});
constexpr THatchCell LightDownwardDiagonal = Cell({"#...#...", ".#...#..", "..#...#.", "...#...#",
                                                   "#...#...", ".#...#..", "..#...#.", "...#...#"});
constexpr THatchCell LightUpwardDiagonal = Cell({"...#...#", "..#...#.", ".#...#..", "#...#...",
                                                 "...#...#", "..#...#.", ".#...#..", "#...#..."});
// Same slope and four-pixel period as the light diagonal, but two pixels wide, which fills half
// the cell.
constexpr THatchCell DarkDownwardDiagonal = Cell({"##..##..", ".##..##.", "..##..##", "#..##..#",
                                                  "##..##..", ".##..##.", "..##..##", "#..##..#"});
constexpr THatchCell DarkUpwardDiagonal = Cell({"..##..##", ".##..##.", "##..##..", "#..##..#",
                                                "..##..##", ".##..##.", "##..##..", "#..##..#"});
// The band is three pixels wide and wraps round the right edge: the seventh row covers columns 6,
// 7 and 0. Without the pixels at the left the band would be notched at each tile seam.
constexpr THatchCell WideDownwardDiagonal = Cell({"###.....", ".###....", "..###...", "...###..",
                                                  "....###.", ".....###", "#.....##", "##.....#"});
constexpr THatchCell WideUpwardDiagonal = Cell({".....###", "....###.", "...###..", "..###...",
                                                ".###....", "###.....", "##.....#", "#.....##"});
constexpr THatchCell LightVertical = Cell({"#...#...", "#...#...", "#...#...", "#...#...",
                                           "#...#...", "#...#...", "#...#...", "#...#..."});
constexpr THatchCell LightHorizontal = Cell({"########", "........", "........", "........",
                                             "########", "........", "........", "........"});
constexpr THatchCell NarrowVertical = Cell({"#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.",
                                            "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#."});
constexpr THatchCell NarrowHorizontal = Cell({"########", "........", "########", "........",
                                              "########", "........", "########", "........"});
constexpr THatchCell DarkVertical = Cell({"##..##..", "##..##..", "##..##..", "##..##..",
                                          "##..##..", "##..##..", "##..##..", "##..##.."});
constexpr THatchCell DarkHorizontal = Cell({"########", "########", "........", "........",
                                            "########", "########", "........", "........"});
// The lower half repeats the rows of LightDownwardDiagonal and the upper half is empty, giving
// dashes of four rows with gaps of four.
constexpr THatchCell DashedDownwardDiagonal = Cell({"........", "........", "........", "........",
                                                    "#...#...", ".#...#..", "..#...#.", "...#...#"});
constexpr THatchCell DashedUpwardDiagonal = Cell({"........", "........", "........", "........",
                                                  "...#...#", "..#...#.", ".#...#..", "#...#..."});
constexpr THatchCell DashedHorizontal = Cell({"####....", "........", "........", "........",
                                              "....####", "........", "........", "........"});
constexpr THatchCell DashedVertical = Cell({"#.......", "#.......", "#.......", "#.......",
                                            "....#...", "....#...", "....#...", "....#..."});
// Each row and each column holds exactly one pixel, which scatters the eight dots without visible
// lines.
constexpr THatchCell SmallConfetti = Cell({"#.......", "....#...", ".#......", "......#.",
                                           "...#....", ".......#", "..#.....", ".....#.."});
constexpr THatchCell LargeConfetti = Cell({"##......", "##..##..", "....##.#", ".#......",
                                           "..##....", "..##..##", "......##", "....#..."});
constexpr THatchCell ZigZag = Cell({"#......#", ".#....#.", "..#..#..", "...##...",
                                    "#......#", ".#....#.", "..#..#..", "...##..."});
// The stroke leaves the right edge in the third row and goes on at column 0 of the second row in
// the next tile.
constexpr THatchCell Wave = Cell({".###....", "#...#...", ".....###", "........",
                                  ".###....", "#...#...", ".....###", "........"});
constexpr THatchCell DiagonalBrick = Cell({".......#", "......#.", ".....#..", "....#...",
                                           "...##...", "..#..#..", ".#....#.", "#......#"});
// The upright joints sit at column 0 in the upper course and column 4 in the lower, half a brick
// apart.
constexpr THatchCell HorizontalBrick = Cell({"########", "#.......", "#.......", "#.......",
                                             "########", "....#...", "....#...", "....#..."});
constexpr THatchCell Weave = Cell({"#.......", ".#...#..", "..#.#...", "...#....",
                                   "....#...", "...#.#..", "..#...#.", ".#.....#"});
constexpr THatchCell Plaid = Cell({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                   "####....", "####....", "####....", "####...."});
// The second mark straddles the tile seam, with its tip in column 7 and its ends in column 0.
constexpr THatchCell Divot = Cell({"........", "...#....", "....#...", "...#....",
                                   "........", "#.......", ".......#", "#......."});
constexpr THatchCell DottedGrid = Cell({"#.#.#.#.", "........", "#.......", "........",
                                        "#.......", "........", "#.......", "........"});
// These are the even rows of OutlinedDiamond with the odd rows left blank.
constexpr THatchCell DottedDiamond = Cell({"#.......", "........", "..#...#.", "........",
                                           "....#...", "........", "..#...#.", "........"});
constexpr THatchCell Shingle = Cell({"......##", "#....#..", ".#..#...", "..##....",
                                     "....##..", "...#..#.", "..#....#", "##......"});
constexpr THatchCell Trellis = Cell({"####....", ".##..##.", "....####", ".##..##.",
                                     "####....", ".##..##.", "....####", ".##..##."});
// Column 7 and the last row stay empty so that neighbouring rings do not touch.
constexpr THatchCell Sphere = Cell({"..###...", ".#...#..", "#.##..#.", "#.##..#.",
                                    "#.....#.", ".#...#..", "..###...", "........"});
constexpr THatchCell SmallGrid = Cell({"########", "#...#...", "#...#...", "#...#...",
                                       "########", "#...#...", "#...#...", "#...#..."});
constexpr THatchCell SmallCheckerBoard = Cell({"##..##..", "##..##..", "..##..##", "..##..##",
                                               "##..##..", "##..##..", "..##..##", "..##..##"});
constexpr THatchCell LargeCheckerBoard = Cell({"####....", "####....", "####....", "####....",
                                               "....####", "....####", "....####", "....####"});
constexpr THatchCell OutlinedDiamond = Cell({"#.......", ".#.....#", "..#...#.", "...#.#..",
                                             "....#...", "...#.#..", "..#...#.", ".#.....#"});
// Rows widen from 1 to 7 pixels and narrow again; the blank last row and column keep the diamonds
// of adjacent tiles apart.
constexpr THatchCell SolidDiamond = Cell({"...#....", "..###...", ".#####..", "#######.",
                                          ".#####..", "..###...", "...#....", "........"});
// clang-format on

constexpr std::array<THatchCell, HatchStyleTotal> Cells = {
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross,
    Percent05,
    Percent10,
    Percent20,
    Percent25,
    Percent30,
    Percent40,
    Percent50,
    Inverted(Percent40),
    Inverted(Percent30),
    Inverted(Percent25),
    Inverted(Percent10),
    Inverted(Percent05),
    LightDownwardDiagonal,
    LightUpwardDiagonal,
    DarkDownwardDiagonal,
    DarkUpwardDiagonal,
    WideDownwardDiagonal,
    WideUpwardDiagonal,
    LightVertical,
    LightHorizontal,
    NarrowVertical,
    NarrowHorizontal,
    DarkVertical,
    DarkHorizontal,
    DashedDownwardDiagonal,
    DashedUpwardDiagonal,
    DashedHorizontal,
    DashedVertical,
    SmallConfetti,
    LargeConfetti,
    ZigZag,
    Wave,
    DiagonalBrick,
    HorizontalBrick,
    Weave,
    Plaid,
    Divot,
    DottedGrid,
    DottedDiamond,
    Shingle,
    Trellis,
    Sphere,
    SmallGrid,
    SmallCheckerBoard,
    LargeCheckerBoard,
    OutlinedDiamond,
    SolidDiamond,
};

// Has static storage like the table, so HatchCell can return a reference to it.
constexpr THatchCell EmptyCell {};

// Scales the colour channels by alpha, as the image format demands: 0x80FF0000, half-transparent
// red, becomes 0x80800000.
QRgb Premultiplied(ARGB color)
{
    return qPremultiply(QRgb(color));
}

} // namespace

// The returned reference points to constant static data and stays valid for the whole run of the
// program.
const THatchCell &HatchCell(HatchStyle style)
{
    // The range is checked before the cast to size_t, since an outside value would index past the
    // table. Such a style yields the cell with no foreground pixels.
    if (style < HatchStyleMin || style > HatchStyleMax)
        return EmptyCell;
    return Cells[size_t(style)];
}

// Draws one tile of the pattern. For a style out of range the whole tile takes the background
// colour.
QImage HatchCellImage(HatchStyle style, ARGB foreColor, ARGB backColor)
{
    // QImage leaves its new pixels uninitialised, so the loops below must write all 64 of them.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    const THatchCell &cell = HatchCell(style);
    // Both colours are converted once here rather than per pixel.
    const QRgb fore = Premultiplied(foreColor);
    const QRgb back = Premultiplied(backColor);
    for (int y = 0; y < 8; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The mask walks from the top bit down, the same order in which Cell packs the columns;
        // changing one without the other would mirror the patterns.
        for (int x = 0; x < 8; ++x)
            line[x] = (cell[y] & (0x80u >> x)) ? fore : back;
    }
    return image;
}

} // namespace opv
