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
    // and Fonts as the faces to choose from. On acceptance writes face and size into Attributes,
    // computes NewStyles (which the caller sets as the selection's style) and returns true.
    bool Execute(TTextAttributes2 &Attributes, const QString &Text, const QStringList &Fonts);

    // Puts the dialog into the state Execute shows, without running it (the modal run is
    // Execute's last step); for callers that drive the dialog themselves.
    void Prepare(const TTextAttributes2 &Attributes, const QString &Text, const QStringList &Fonts);
    // Writes the dialog's choice into Attributes and NewStyles as an accepted Execute does.
    void TakeResult(TTextAttributes2 &Attributes);

    // The style set computed on acceptance.
    TREFontStyles NewStyles() const { return FNewStyles; }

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
    bool FLoading = false;
};

// The program-wide dialog, made on first use and kept.
TDlgRichEditFont &DlgRichEditFont();

} // namespace opv
