#pragma once
// The layout of the whole calendar: format and page size, the split into two areas, the kind with
// title and special page, paper and preferred printer, bleeds, period, page variant, the default
// font, appointment group and school holidays. Made for each showing and freed afterwards.
#include "controls/ExtDlg.h"
#include "document/LayoutKalender.h"
#include "text/FontInfo.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace opv {

class TFloatInput;
class TImgButton;
class TImgSpeedBtn;
class TIntInput;
class TOrvCheckPanel;
class TOrvColorBox;

class TDlgLayoutKalender : public QDialog
{
    Q_OBJECT
public:
    TDlgLayoutKalender(TLayoutKalender *Layout, bool Neu, QWidget *Parent = nullptr);
    ~TDlgLayoutKalender() override;

    // Shows the dialog; true when accepted and written. BeforeWrite runs once, after acceptance
    // and before anything is written into the layout (the main window lets go of fields there).
    // With Neu the dialog shows a new layout's defaults and no format; the caller hands in a new
    // document (TLayoutKalender::Neu), which, like any layout, changes only on acceptance.
    static bool Execute(QWidget *Parent,
                        TLayoutKalender *Layout,
                        bool Neu,
                        bool &ZeitraumGeaendert,
                        const std::function<void()> &BeforeWrite = {});

    // The modal showing; tests put their own in, set the controls and press the buttons. The
    // result is QDialog::Accepted or Rejected.
    static std::function<int(TDlgLayoutKalender &Dialog)> ShowModalHook;

    // What the printer box offers and which paper sizes the chosen printer supports; the
    // installed printers and their sizes unless a test gives its own.
    static std::function<QStringList()> DruckerListeHook;
    static std::function<bool(const QString &Drucker, TSheetSize Blatt)> DruckerBietetAnHook;

    // Recomputes formats, paper, pages per sheet, variants, period text and area lengths from
    // the controls, as every change does.
    void Neuberechnen();

    // The values as they stand in the dialog.
    TKalenderFormat KalenderFormat() const { return FKalenderFormat; }
    TKalenderArt KalenderArt() const { return FKalenderArt; }
    TSheetSize SelBlattFormat() const { return FSelBlattFormat; }
    TSheetSize AktBlattFormat() const { return FAktBlattFormat; }
    TSeitenZeitraum SeitenZeitraum() const { return FSeitenZeitraum; }
    int32_t Breite() const { return FBreite; }
    int32_t Hoehe() const { return FHoehe; }
    bool FormatError() const { return FFormatError; }
    bool DateChanged() const { return FDateChanged; }
    bool AuchMonate() const { return FAuchMonate; }
    bool DelUnused() const { return FDelUnused; }
    const TFontInfo &Schrift() const { return FSchrift; }

    TExtDialog MsgRangeError;
    TExtDialog DlgHeftMitte;
    TExtDialog DlgWeinigerSeiten;

    // Font
    QGroupBox *GBSchrift = nullptr;
    QComboBox *CBFontName = nullptr;
    QComboBox *CBFontStyle = nullptr;
    TFloatInput *FIFontSize = nullptr;
    TOrvColorBox *CBFontColor = nullptr;
    QLabel *PnlVorschau = nullptr;
    TImgSpeedBtn *BtnSchrift = nullptr;
    // Format
    QGroupBox *GBFormat = nullptr;
    QComboBox *CBFormat = nullptr;
    TFloatInput *FIBreite = nullptr;
    TFloatInput *FIHoehe = nullptr;
    QCheckBox *CBAddAnschnitte = nullptr;
    // Areas
    QGroupBox *GBBereiche = nullptr;
    QLabel *LblBereich1 = nullptr;
    QLabel *LblBereich2 = nullptr;
    TIntInput *NIBereich1 = nullptr;
    TIntInput *NIBereich2 = nullptr;
    QLabel *TxtBereich1 = nullptr;
    QLabel *TxtBereich2 = nullptr;
    QPushButton *BtnSeitenMitte = nullptr;
    // Kind
    QGroupBox *GBKalenderArt = nullptr;
    QRadioButton *RBKlappKalender = nullptr;
    QRadioButton *RBHeftKalender = nullptr;
    QRadioButton *RBUebersicht = nullptr;
    QRadioButton *RBBuchKalender = nullptr;
    QStackedWidget *PCSeiten = nullptr;
    QWidget *TSKlappSeiten = nullptr;
    QWidget *TSHeftSeiten = nullptr;
    QCheckBox *CBTitelseite = nullptr;
    QCheckBox *CBSonderseite = nullptr;
    QWidget *PnlSonderLage = nullptr;
    QRadioButton *RBSonderAnfang = nullptr;
    QRadioButton *RBSonderEnde = nullptr;
    QRadioButton *RBHeftAnfang = nullptr;
    QRadioButton *RBHeftMitte = nullptr;
    QRadioButton *RBHeftEnde = nullptr;
    // Print
    QGroupBox *GBDruck = nullptr;
    QLabel *TxtAktPapier = nullptr;
    QLabel *TxtSeitenProBlatt = nullptr;
    QComboBox *CBPapier = nullptr;
    QComboBox *CBDrucker = nullptr;
    QCheckBox *CBNurUnterstuetzte = nullptr;
    QWidget *PnlSchnittmarken = nullptr;
    QCheckBox *CBSchnittmarken = nullptr;
    TOrvColorBox *CBSchnittmFarbe = nullptr;
    // Period
    QGroupBox *GBZeitraum = nullptr;
    QStackedWidget *PCZeitraum = nullptr;
    QWidget *TSZeitraum = nullptr;
    QWidget *TSHeftZeitraum = nullptr;
    QRadioButton *RBJahresanfang = nullptr;
    QRadioButton *RBMitDem = nullptr;
    QComboBox *CBStartMonat = nullptr;
    TIntInput *NIStartWoche = nullptr;
    QLabel *LblWoche = nullptr;
    TIntInput *NIJahr = nullptr;
    TIntInput *NIMonate = nullptr;
    TIntInput *NIWochen = nullptr;
    QLabel *LblMonate = nullptr;
    QLabel *LblWochen = nullptr;
    QComboBox *CBZeitraum = nullptr;
    QLabel *TxtZeitraum = nullptr;
    TIntInput *NIHeftJahr = nullptr;
    QComboBox *CBHeftMonat = nullptr;
    // Variant
    QGroupBox *GBVarianten = nullptr;
    QComboBox *CBVariante = nullptr;
    // Appointments
    QGroupBox *GBTermine = nullptr;
    QComboBox *CBTerminGruppe = nullptr;
    QCheckBox *CBSchulferien = nullptr;
    QComboBox *CBBundesland = nullptr;
    // Bleeds
    TOrvCheckPanel *CPAnschnitte = nullptr;
    TFloatInput *FIAnschnLinks = nullptr;
    TFloatInput *FIAnschnRechts = nullptr;
    TFloatInput *FIAnschnOben = nullptr;
    TFloatInput *FIAnschnUnten = nullptr;
    // Buttons
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void BaueFormular();
    void BaueMeldungen();
    void Laden(const TLayoutKalender &Quelle);
    void Schreiben();
    bool OKPruefen();
    void OKClick();

    // The groups' rules, each recomputing its part from the dialog's fields and controls.
    void FuelleFormate();
    void FuellePapier();
    void FuelleZeitraeume();
    void FuelleVarianten();
    void FormatGewaehlt();
    void GroesseGeaendert();
    void PapierNeu();
    void ArtNeu();
    void ArtSeitenNeu();
    void ZeitraumSeiteNeu();
    void ZeitraumTextNeu();
    void VarianteNeu();
    void BereicheNeu();
    void SchnittmarkenNeu();
    void ArtGeklickt(TKalenderArt Art);
    void BereichGeaendert(int32_t Bereich);
    void DatumGeaendert();
    void AnschnitteGeaendert();
    void SchriftNameGeaendert();
    void SchriftGeaendert();
    void SchriftDialog();
    void VorschauNeu();
    bool AddAnschnitteAktiv() const;
    bool DruckerBietetAn(TSheetSize Blatt) const;
    TLayoutVorlage *GewaehlteVariante() const;
    void RangeError(QObject *Sender, const QString &Min, const QString &Max);

    TLayoutKalender *FLayoutKalender;
    TKalenderFormat FKalenderFormat = kfUnbekannt;
    int32_t FBreite = 0;
    int32_t FHoehe = 0;
    TKalenderArt FKalenderArt = kaKlappKalender;
    TSheetSize FSelBlattFormat = ssUnknown;
    TSheetSize FAktBlattFormat = ssUnknown;
    TSeitenZeitraum FSeitenZeitraum = sz1Monat;
    TLayoutVorlage *FLayoutMonate = nullptr;
    TLayoutVorlage *FLayoutSeiten = nullptr;
    bool FFormatError = false;
    bool FDateChanged = false;
    bool FAuchMonate = true;
    bool FDelUnused = false;
    bool FNeu = false;
    bool FUpdating = false;
    // The format box holds only the formats of booklets and book calendars.
    int32_t FFormateNurDIN = -1;
    // The variant box holds the page variants of book calendars.
    int32_t FVariantenBuch = -1;
    TFontInfo FSchrift;
    // Stored values as read and as their inputs show them (held to the inputs' ranges).
    struct TGeladen
    {
        float Anschnitte[4] = {};
        double AnschnitteGezeigt[4] = {};
        int32_t Jahr = 0, JahrGezeigt = 0, HeftJahrGezeigt = 0;
        int32_t Woche = 0, WocheGezeigt = 0;
        int32_t Monate = 0, MonateGezeigt = 0;
        int32_t Wochen = 0, WochenGezeigt = 0;
        double SchriftGroesseGezeigt = 0;
        int32_t Prozent1 = -1;
        float ProzHoehe1 = 1.0f;
    } FGeladen;
};

} // namespace opv
