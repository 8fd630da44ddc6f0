#pragma once
// What the pattern pages of the fill editor share: their reach into the editor (working copies,
// the loading flag, the preview) and the making of their inputs, each wired to store its value
// into the working copy unless the editor is loading.
#include "base/Basics.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace opv {

class TExpandBox;
class TFloatInput;
class TFrmPatternFill;
class TImgSpeedBtn;
class TIntInput;
class TLineStyle;
class TLineStyleBox;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;
class TPatternFill;

// The editor as its pages see it.
struct TFuellSeitenUmfeld
{
    // The working copy of a kind, made on first use.
    std::function<TPatternBasic *(TPatternType Kind)> Muster;
    std::function<TPatternTileBasic *(TPatternTileType Kind)> Kachel;
    // Set while the pages are loaded: the inputs' handlers then store nothing.
    const bool *Updating = nullptr;
    // Whether working copies exist: a page stores nothing between two openings.
    const bool *Loaded = nullptr;
    std::function<void()> Vorschau;
};

// A motif fill shown in an expand box and edited in the motif fill window.
struct TMotivWahl
{
    std::function<TPatternFill *()> Fill;
    bool MultiColor = true;
    bool RandomColors = true;
    QString ExtColorText;
    // Labels, checks and enables the window's extra check boxes (under its changing flag).
    std::function<void(TFrmPatternFill &Window)> Setup;
    // Copies the extra check boxes back after a change.
    std::function<void(TFrmPatternFill &Window)> Changed;
};

// The group "Verteilung:" of the repeating kinds.
struct TVerteilungsGruppe
{
    TFloatInput *OffsetX = nullptr;
    TFloatInput *OffsetY = nullptr;
    TFloatInput *DeltaX = nullptr;
    TFloatInput *DeltaY = nullptr;
    QCheckBox *Stagger = nullptr;

    // Lengths shown in millimetres.
    void Laden(const TPatternRepeat &Muster) const;
};

class TFuellSeite : public QObject
{
public:
    TFuellSeite(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite);
    // Shows the working copy; the editor runs it with its loading flag set.
    virtual void Laden() = 0;

    QWidget *Seite() const { return FSeite; }

protected:
    bool Updating() const { return *FUmfeld.Updating || !*FUmfeld.Loaded; }
    // What every stored change ends with: the preview, or first the kind's texture.
    std::function<void()> Nachher;

    QLabel *Label(QWidget *Parent, const QString &Text, int32_t X, int32_t Y, int32_t Width = 0);
    TOrvGroupBox *Gruppe(QWidget *Parent, const QString &Title, const QRect &Rect);
    TFloatInput *Float(QWidget *Parent,
                       const char *Name,
                       const QRect &Rect,
                       double Min,
                       double Max,
                       double Step,
                       int32_t Decimals,
                       std::function<void(double Value)> Store);
    TIntInput *Int(QWidget *Parent,
                   const char *Name,
                   const QRect &Rect,
                   int32_t Min,
                   int32_t Max,
                   int32_t Step,
                   std::function<void(int32_t Value)> Store);
    QCheckBox *Check(QWidget *Parent,
                     const char *Name,
                     const QString &Caption,
                     const QRect &Rect,
                     std::function<void(bool Checked)> Store);
    // A drop-down list whose entries carry their meaning as data; Store gets the data of the entry
    // the user picked.
    QComboBox *Auswahl(QWidget *Parent,
                       const char *Name,
                       const QRect &Rect,
                       std::function<void(int32_t Data)> Store);
    TOrvCheckPanel *CheckPanel(QWidget *Parent,
                               const char *Name,
                               const QString &Caption,
                               const QRect &Rect,
                               std::function<void(bool Checked)> Store);
    TImgSpeedBtn *Knopf(QWidget *Parent,
                        const char *Name,
                        const QString &Caption,
                        const QRect &Rect,
                        std::function<void()> Click);
    // Picture buttons of one radio group: Store hears the button that went down.
    TImgSpeedBtn *GruppenKnopf(QWidget *Parent,
                               const char *Name,
                               const QString &Caption,
                               const QRect &Rect,
                               int32_t Group,
                               std::function<void()> Store);
    TExpandBox *Motiv(QWidget *Parent, const char *Name, const QRect &Rect, TMotivWahl Wahl);
    TLineStyleBox *Linie(QWidget *Parent,
                         const char *Name,
                         const QRect &Rect,
                         std::function<TLineStyle *()> Style);
    // A colour box whose button asks for colour and opacity; Store gets the ARGB colour.
    TOrvColorBox *Farbe(QWidget *Parent,
                        const char *Name,
                        const QRect &Rect,
                        std::function<void(ARGB Color)> Store);

    // The inputs named Prefix plus "OffsetX", "OffsetY", "DeltaX", "DeltaY" and the stagger box
    // StaggerName, storing tenths of a millimetre into the pattern Muster gives.
    TVerteilungsGruppe Verteilung(QWidget *Parent,
                                  const QRect &Rect,
                                  const char *Prefix,
                                  const char *StaggerName,
                                  std::function<TPatternRepeat *()> Muster,
                                  const QString &AbstandText = QStringLiteral("Abstand:"));
    // The list of distribution maps: the blend kinds 0, 2 to 24 and 27, each shown as a black to
    // white blend of its kind; Store gets the kind.
    QComboBox *VerteilungsListe(QWidget *Parent,
                                const char *Name,
                                const QRect &Rect,
                                std::function<void(int32_t Kind)> Store);
    // The motif fill of shapes, rhombi and stars: "von innen heraus" and "Reihenfolge drehen".
    TMotivWahl BlendMotiv(std::function<TPatternFill *()> Fill,
                          std::function<bool &()> BlendCenter,
                          std::function<bool &()> BlendReverse);

    // Shows a value without raising anything.
    static void Zeige(TFloatInput *Input, double Value);
    static void Zeige(TIntInput *Input, int32_t Value);
    static void Zeige(QCheckBox *Box, bool Value);
    static void Zeige(TOrvCheckPanel *Panel, bool Value);
    // Selects the entry carrying Data; none when no entry does.
    static void Zeige(QComboBox *Box, int32_t Data);
    static void Zeige(TOrvColorBox *Box, ARGB Value);
    static void Zeige(TLineStyleBox *Box, const TLineStyle *Style);

    TFuellSeitenUmfeld FUmfeld;
    QWidget *FSeite;
};

// The filter of the picture files a structure or a tiled picture can be made from.
QString BildDateiFilter();

// The pattern of a kind as its page edits it.
template<class T> T *MusterAls(const TFuellSeitenUmfeld &Umfeld, TPatternType Kind)
{
    return static_cast<T *>(Umfeld.Muster(Kind));
}

} // namespace opv
