#pragma once
// The gallery's selection dialog: themes, their pictures as thumbnails, preview and loading.
#include "fields/Ogf2Stuff.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QListWidget;
class QPainter;
class QTimer;

namespace opv {

class TBilderThema;
class TExtDialog;
class TGalerieBildInfo;
class TImgButton;
class TMemoryStream;
class TMyImageList;
class TPictureView;
struct TRect;

class TDlgBilderGalerie : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBilderGalerie(QWidget *parent = nullptr);
    ~TDlgBilderGalerie() override;

    // True on "Laden": BildStream (made when null) holds the picture file, Thema and BildName
    // name it. Thema and BildName going in preselect that picture when the index has it.
    bool Execute(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName);

    QListWidget *LBThemen;
    TPictureView *PVBilder;
    QLabel *LblAuswahl;
    TImgButton *BtnVorschau;
    TImgButton *BtnLaden;
    TImgButton *BtnAbbrechen;
    TImgButton *BtnHilfe;

    std::unique_ptr<TExtDialog> MsgLoadError;
    std::unique_ptr<TExtDialog> MsgWrongVers;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ThemaGewaehlt(int Row);
    void ZeigeThema(TBilderThema *Thema);
    void PaintItem(QPainter &Canvas, const TRect &OutRect, void *Item, bool Selected);
    void BildGewaehlt(void *Item);
    void Laden();
    void Vorschau();
    void MeldeFehler(TOgfErrorCode Code);
    // Fetches the next missing preview of the shown theme, one per tick, so that neither the
    // painting nor the dialog's opening waits for the server.
    void VorschauTick();
    TGalerieBildInfo *AktuellesBild() const;

    TBilderThema *FThema = nullptr;
    int FThemaIndex = -1;
    QByteArray FBildBytes;
    QTimer *FVorschauTimer;
    TMyImageList *FGlyphen;
    int FNaechsteVorschau = 0;
};

// Made on first use, on the index in force.
TDlgBilderGalerie &DlgBilderGalerie();
void FreeDlgBilderGalerie();

} // namespace opv
