#pragma once
// The font that documents store: the device-independent font description with four flags that
// say which of its values it imposes on a parent font; and small enumerations shared by fields
// and frames.
#include "base/Basics.h"
#include "base/TypedStream.h"
#include "graphics/GdiPStuff_FontInfo.h"

#include <QFont>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace opv {

enum TFuellung { fueKeine, fueVerlauf, fueMuster, fueBild, fueSchraffur };
enum THAlignment { halLeft, halCenter, halRight };
enum TVAlignment { valTop, valCenter, valBottom };
enum TRRCorner { rrTL, rrTR, rrBR, rrBL };
enum TLineType { ltHorizontal, ltVertikal, ltDiagonal };
using TRotRect = std::array<QPoint, 4>;
using TFrameValueChanged = std::function<void(QWidget *Sender, float Value)>;
using TFrameChangeCaption = std::function<void(QWidget *Sender, const QString &Caption)>;

class TFontInfo : public TGPFontInfo
{
public:
    // "Arial", 10 points, no style, opaque black, no flag.
    TFontInfo();
    TFontInfo(const TFontInfo &Source);
    // The parent's values, with those of Current whose flags Current sets; the flags are those
    // the parent gives.
    TFontInfo(const TFontInfo &Current, const TGPFontInfo &Parent);

    // Flags come along from a TFontInfo; from any other description all four are cleared.
    void Assign(const TGPFontInfo &FontInfo) override;
    void SetDefault() override;

    bool UseName() const { return FUseName; }
    void SetUseName(bool Value) { FUseName = Value; }
    bool UseSize() const { return FUseSize; }
    void SetUseSize(bool Value) { FUseSize = Value; }
    bool UseStyle() const { return FUseStyle; }
    void SetUseStyle(bool Value) { FUseStyle = Value; }
    bool UseColor() const { return FUseColor; }
    void SetUseColor(bool Value) { FUseColor = Value; }

    // The form read is chosen by the file version of the stream; a failing read leaves the font
    // as it was. Reading sends no change notification.
    void Read(TReader &Reader);
    // The older form of some field and region readers: name, whole size, GDI colour, style.
    void ReadAsFont(TReader &Reader);
    void Write(TWriter &Writer) const;

    // The line height factor of files that predate the stored line height.
    float GetOldLineHeight() const;
    // From and to a platform font with its colour (whole points, GDI colour).
    void Update(const QFont &Font, TColor FontColor);
    void UpdateFont(QFont &Font, TColor &FontColor) const;
    // Writes the flagged values into another description through its setters.
    void UpdateFontInfo(TGPFontInfo &FontInfo) const;

private:
    bool FUseName = false;
    bool FUseSize = false;
    bool FUseStyle = false;
    bool FUseColor = false;
};

} // namespace opv
