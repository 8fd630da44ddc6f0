#pragma once
// The font dialog of a rich-text selection: face, style, size and five effects, previewed through
// the hidden rich edit. Attributes that differ within the selection are shown undetermined and
// stay as they are unless the user sets them.
#include "text/MyRichEdit.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace opv {

class TImgButton;
class TIntInput;

class TDlgRichEditFont : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgRichEditFont(QWidget *parent = nullptr);
    ~TDlgRichEditFont() override;

    // Shows the dialog for the selection's Attributes with Text (the selected text) as the preview
    // and Fonts as the faces to choose from (the installed font names). On acceptance writes face
    // and size into Attributes, computes NewStyles and returns true. The style is written too, but
    // only the members the dialog determined (StyleMembers): an effect left grey keeps each
    // character's own setting. Callers need not set NewStyles themselves; setting the whole set
    // would overwrite the characters' differing effects.
    bool Execute(TTextAttributes2 &Attributes, const QString &Text, const QStringList &Fonts);

    // Puts the dialog into the state Execute shows, without running it (the modal run is
    // Execute's last step); for callers that drive the dialog themselves.
    void Prepare(const TTextAttributes2 &Attributes, const QString &Text, const QStringList &Fonts);
    // Writes the dialog's choice into Attributes and NewStyles as an accepted Execute does.
    void TakeResult(TTextAttributes2 &Attributes);

    // The style set computed on acceptance.
    TREFontStyles NewStyles() const { return FNewStyles; }
    // The members of NewStyles the dialog determined on acceptance.
    TREFontStyles StyleMembers() const { return FStyleMembers; }

    QLineEdit *EdtArt = nullptr;
    QListWidget *LBArt = nullptr;
    QLineEdit *EdtSchnitt = nullptr;
    QListWidget *LBSchnitt = nullptr;
    TIntInput *IIGrad = nullptr;
    QListWidget *LBGrad = nullptr;
    QCheckBox *CBUnderline = nullptr;
    QCheckBox *CBDotted = nullptr;
    QCheckBox *CBStrikeOut = nullptr;
    QCheckBox *CBSuperScript = nullptr;
    QCheckBox *CBSubScript = nullptr;
    QWidget *PBVorschau = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;

private:
    class TFaceDelegate;
    class TPreviewBox;

    void BuildControls();
    // The styles the face offers, valued italic 1 + bold 2, sorted by value.
    void ListStyles(const QString &Face);
    void SelectStyle(bool Bold, bool Italic);
    // The position of the style of that value, -1 for none; the value of the chosen one or -1.
    int32_t StyleIndex(int Wert) const;
    int StyleValue() const;
    TREFontStyle EffectStyle(const QCheckBox *Box) const;
    void LBArtClick();
    void EdtArtChange();
    void LBSchnittClick();
    void LBGradClick();
    void IIGradChange();
    void EffectClicked(QCheckBox *Box);
    void UpdateButtonAndFace();
    void PaintPreview(QPainter &Painter);

    QString FText;
    TREFontStyles FNewStyles;
    TREFontStyles FOldStyles;
    TREFontStyles FStyleMembers;
    // What the preview is drawn with: the hidden control's default attributes.
    QString FPreviewFace = QStringLiteral("Times New Roman");
    TREFontStyles FPreviewStyles;
    int32_t FPreviewSize = 10;
    // The size shown for a selection's size beyond the input's range; -1 for none.
    int32_t FGehaltenerGrad = -1;
    bool FLoading = false;
};

// The program-wide dialog, made on first use and kept.
TDlgRichEditFont &DlgRichEditFont();

} // namespace opv
