#pragma once
// The twelve months of a monthly pictures field: a new picture or graphic per month, changing,
// removing, pasting one or several picture files copied in the file manager, moving a month's
// picture to another month by dragging, and the month offset of the page's month.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QMenu;

namespace opv {

class TExtDialog;
class TFeldBasis;
class TFeldBild;
class TFeldGrafik;
class TFeldKalBilder;
class TInfoLabel;
class TIntInput;
class TMultiLabel;
class TMultiSpeedBtn;
class TPanels;
class TPreview;

// The month and year "dies entspricht:" names for the current month and year and an offset of
// any size, "Mai 2027".
QString KalBilderEntspricht(int32_t AktMonat, int32_t AktJahr, int32_t Offset);

// The months (0 to 11) a paste fills in order: the selected month first, then with Mehrere the
// next free months after the previous one, upwards and wrapping, until Dateien files are placed.
// Frei lists the free months ascending; the selected month counts whether free or not.
std::vector<int32_t> KalBilderEinfuegeFolge(int32_t Gewaehlt,
                                            const std::vector<int32_t> &Frei,
                                            int32_t Dateien,
                                            bool Mehrere);
// The free months besides the selected one: the further pictures a paste may place.
int32_t KalBilderFreieDaneben(int32_t Gewaehlt, const std::vector<int32_t> &Frei);

// The picture files of the clipboard that a paste may take: local "file:" addresses of regular
// files with a picture's extension, in their order. Nothing is ever fetched from elsewhere.
QStringList KalBilderZwischenablageDateien();
// A bitmap on the clipboard, or at least one such file.
bool KalBilderZwischenablageHatBild();

class TFraObjKalBilder : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjKalBilder(QWidget *Parent = nullptr);
    ~TFraObjKalBilder() override;

    // The field stays the caller's; ParentDlg is the dialog that hosts the frame (none in the
    // panel), hidden while a month's own dialog is open.
    void SetInfos(TFeldKalBilder *Feld, TPreview *Preview, QWidget *ParentDlg);
    TFeldKalBilder *Feld() const { return FFeld; }
    int32_t ShowIndex() const { return FShowIndex; }
    // Re-derives the paste buttons from the clipboard.
    void UpdateBtnPaste();

    // The user's actions on a row (0 to 11), as the row's buttons and the list start them.
    void SelectRow(int32_t Row);
    void NeuBild(int32_t Row);
    void NeuGrafik(int32_t Row);
    void Aendern(int32_t Row);
    void Loeschen(int32_t Row);
    void Paste(int32_t Row);
    // The selected month's field moves to Row, the months between shift towards the source.
    void DropAuf(int32_t Row);
    void TauscheMit(int32_t Row);

    // What a row shows (tests and the artifact read it).
    QString NameText(int32_t Row) const;
    bool BtnEnabled(const TMultiSpeedBtn *Button, int32_t Row) const;

    // The month's dialogs; tests hand in their own. The picture dialog gets the all-pictures
    // flag and the month's name.
    using TBildDialog = std::function<bool(TFeldBild &Feld,
                                           TPreview *Preview,
                                           bool &AlleBilder,
                                           const QString &MonatText,
                                           QWidget *ParentDlg)>;
    using TGrafikDialog
        = std::function<bool(TFeldGrafik &Feld, TPreview *Preview, QWidget *ParentDlg)>;
    static TBildDialog BildDialog;
    static TGrafikDialog GrafikDialog;

    TPanels *PnMonate = nullptr;
    TMultiLabel *LbMonat = nullptr;
    TMultiLabel *TxtName = nullptr;
    TMultiSpeedBtn *BtnNeuBild = nullptr;
    TMultiSpeedBtn *BtnNeuGrafik = nullptr;
    TMultiSpeedBtn *BtnAendern = nullptr;
    TMultiSpeedBtn *BtnLoeschen = nullptr;
    TMultiSpeedBtn *BtnPaste = nullptr;
    QWidget *PnOffset = nullptr;
    TIntInput *IIOffset = nullptr;
    TInfoLabel *TxtEntspricht = nullptr;
    QMenu *PMMonate = nullptr;
    QMenu *PMVerschieben = nullptr;
    QMenu *PMTauschen = nullptr;
    TExtDialog *MsgRangeError = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *DlgMultiPaste = nullptr;

    TNotifyEvent OnBilderChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateRow(int32_t Row);
    void UpdateAllRows();
    void UpdateBold();
    void UpdateOffsetTexts();
    void RefreshButtons();
    void Changed();
    // Runs the month's dialog on a new empty field in the month; the month's previous field comes
    // back when the dialog is not taken.
    void NeuesFeld(int32_t Row, bool Bild);
    bool RunDialog(int32_t Row, TFeldBasis *Feld);
    int32_t RowOf(QObject *Button) const;
    void StarteDrag();

    TFeldKalBilder *FFeld = nullptr;
    TPreview *FPreview = nullptr;
    QWidget *FParentDlg = nullptr;
    int32_t FShowIndex = 0;
    bool FClicked = false;
    bool FUpdating = false;
    TEingabeWerte FWerte;
};

} // namespace opv
