#pragma once
// The barcode field's dialog: the text and symbology with their distances, colours and plain text
// line on the first tab, the font, position and size. Typing the text redraws the page once, half
// a second after the last key.
#include "props/FeldDlgBasis.h"

class QLineEdit;
class QStackedWidget;
class QTimer;
class QLabel;

namespace opv {

class TDataComboBox;
class TFloatInput;
class TFraSchrift;
class TMyCheckBox;
class TMyRadioButton;
class TOrvColorBox;
class TOrvGroupBox;

class TDlgFeldStrichcode : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldStrichcode();
    static TDlgFeldStrichcode &Instance();
    static TFeldDlgStand &KlassenStand();

    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    QWidget *TSStrichcode = nullptr;
    TOrvGroupBox *GBText = nullptr;
    QLineEdit *EdtText = nullptr;
    TDataComboBox *CBBarcodeType = nullptr;
    TOrvGroupBox *GBStrichcode = nullptr;
    TFloatInput *FIHorzAbstand = nullptr;
    TFloatInput *FIVertAbstand = nullptr;
    TMyCheckBox *CBOhneBlanks = nullptr;
    QLineEdit *EdtOhneTrenner = nullptr;
    TOrvColorBox *CBBarColor = nullptr;
    TOrvColorBox *CBBackColor = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    TOrvGroupBox *GBKlartext = nullptr;
    TMyCheckBox *CBTextAusgeben = nullptr;
    QWidget *PnKlartext = nullptr;
    TDataComboBox *CBTextHorzAusr = nullptr;
    TFloatInput *FIVertTextAbst = nullptr;
    TMyRadioButton *RBTextOben = nullptr;
    TMyRadioButton *RBTextUnten = nullptr;
    TMyCheckBox *CBEANNormHoehe = nullptr;
    QLabel *LbEANVertLage = nullptr;
    TDataComboBox *CBEANVertLage = nullptr;
    TFraSchrift *FraSchrift = nullptr;
    QTimer *Timer1 = nullptr;

    enum { TabStrichcode, TabSchrift, TabLage };
    enum { SeiteNormal, SeiteEAN };

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void UnbindFrames() override;
    void AfterShow() override;

private:
    void MakeStrichcodeTab();
    void LoadControls();
    // The edit is written: repaint while the option is on, the bar comes on.
    void Refresh();
};

void FillFeldStrichcodeMenu(QMenu *Menu);
void RegisterFeldStrichcodeDlg();

} // namespace opv
