/*
 * Lets the user view, add, change and delete public holidays and special days, and choose the
 * default country and regional unit. Execute runs Starte, the modal display and Beende in that
 * order. Starte calculates the dates for the current year and picks the country, and Beende writes
 * the day store and options. A country or tab change refills the list through ListeFuellen, and
 * Zeige copies the selected entry into the input fields. Those fields go back into the entry only
 * in OKKlick. SetEditMode switches between browsing and editing, and PanelFreigabe derives from it
 * which inputs of the entry panel are usable.
 */
#include "dialogs/data/OPV_FeiertageDlg.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "controls/ComboCheckBox.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/FeiertagBausteine.h"
#include "document/EditorState.h"
#include "props/FrameEingaben.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace opv {

namespace {

// These are positions in the tab list built in the constructor and must keep its order. The third
// tab, index 2, has no constant: it is neither of these two, so ListenStaat returns the chosen
// country for it and ListenSondertage returns true.
constexpr int32_t TabFeiertage = 0;
constexpr int32_t TabAllgemein = 1;

TMyRadioButton *Regel(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *knopf = new TMyRadioButton(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->setText(Text);
    return knopf;
}

// The horizontal layout made here is what the constructor later gets back by casting
// panel->layout() to QHBoxLayout. Another layout type would break those casts. The left margin of
// 18 indents the panel below its radio button.
TOrvPanel *RegelPanel(QWidget *Parent, const char *Name)
{
    auto *panel = new TOrvPanel(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    auto *zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(18, 0, 0, 0);
    return panel;
}

// Shows a definite yes or no without emitting signals. Tristate is switched off again because Grau
// may have left it on, and a click could then bring back the partial state.
void Haken(TMyCheckBox *Box, bool Wert)
{
    const QSignalBlocker stumm(Box);
    Box->setTristate(false);
    Box->setChecked(Wert);
}

// Shows the partial state, which stands for "no entry selected" rather than for a value. Zeige
// uses it when it is called with nullptr.
void Grau(TMyCheckBox *Box)
{
    const QSignalBlocker stumm(Box);
    Box->setTristate(true);
    Box->setCheckState(Qt::PartiallyChecked);
}

// Gives Ohne when nothing is selected, so Value is not read for an index of -1.
int32_t Wert(const TDataComboBox &Box, int32_t Ohne)
{
    return Box.currentIndex() < 0 ? Ohne : Box.Value();
}

} // namespace

TDlgFeiertage::TDlgFeiertage(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgFeiertage"));
    setWindowTitle(QStringLiteral("Verwaltung der Feier- und Sondertage"));
    setProperty("HelpContext", 58);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);

    PnStaaten = new TOrvPanel(this);
    PnStaaten->setObjectName(QStringLiteral("PnStaaten"));
    auto *staaten = new QHBoxLayout(PnStaaten);
    staaten->addWidget(new QLabel(QStringLiteral("für das Land:"), PnStaaten));
    CBStaaten = new TDataComboBox(PnStaaten);
    CBStaaten->setObjectName(QStringLiteral("CBStaaten"));
    CBStaaten->setMinimumWidth(180);
    // The box sorts its entries, so an index says nothing about the country. Code that needs the
    // country reads Value instead.
    CBStaaten->Items().FSorted = true;
    {
        TStrings laender;
        FuelleStaaten(laender, 0);
        for (int32_t i = 0; i < laender.Count(); ++i)
            CBStaaten->Items().AddObject(laender.Strings(i), laender.Objects(i));
    }
    staaten->addWidget(CBStaaten, 1);
    CBStandard = NeuerHaken(PnStaaten, QStringLiteral("CBStandard"), QStringLiteral("Standard:"));
    staaten->addWidget(CBStandard);
    CBDefOrgEinh = new TDataComboBox(PnStaaten);
    CBDefOrgEinh->setObjectName(QStringLiteral("CBDefOrgEinh"));
    CBDefOrgEinh->setMinimumWidth(200);
    staaten->addWidget(CBDefOrgEinh, 1);
    haupt->addWidget(PnStaaten);

    TCFeiertage = new TOrvTabControl(this);
    TCFeiertage->setObjectName(QStringLiteral("TCFeiertage"));
    TCFeiertage->SetTabs({QStringLiteral("Feiertage"), QStringLiteral("Allgemeine Sondertage"),
                          QStringLiteral("Nationale Sondertage")});
    // The pictures follow the order of the tabs set above. The range check keeps the array access
    // valid: tab 2 gives the third picture, while -1 or 3 gives -1.
    TCFeiertage->TabRow()->GetImageIndex = [](int32_t Tab) {
        static constexpr int32_t bilder[]
            = {MenueBild::Feiertage, MenueBild::Sondertage, MenueBild::NationaleSondertage};
        return Tab >= 0 && Tab < 3 ? bilder[Tab] : -1;
    };
    TCFeiertage->SetImages(&DMImageLists().ILMenue22);
    auto *tab = new QVBoxLayout(TCFeiertage);
    // The layout sits on the tab control itself, so its top margin has to leave room for the tab
    // row plus the usual 8 pixels.
    tab->setContentsMargins(8, TCFeiertage->TabRow()->sizeHint().height() + 8, 8, 8);
    auto *oben = new QHBoxLayout();
    LBListe = new TMyListBox(TCFeiertage);
    LBListe->setObjectName(QStringLiteral("LBListe"));
    LBListe->setMinimumSize(300, 220);
    LBListe->SetItemHeight(18);
    oben->addWidget(LBListe, 1);
    auto *knoepfe = new QVBoxLayout();
    BtnNeu = NeuerKnopf(TCFeiertage, QStringLiteral("BtnNeu"), QStringLiteral("Neu"));
    BtnAendern = NeuerKnopf(TCFeiertage, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"));
    BtnLoeschen = NeuerKnopf(TCFeiertage, QStringLiteral("BtnLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton *b : {BtnNeu, BtnAendern, BtnLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    oben->addLayout(knoepfe);
    tab->addLayout(oben, 1);

    PnFeiertag = new TOrvPanel(TCFeiertage);
    PnFeiertag->setObjectName(QStringLiteral("PnFeiertag"));
    auto *raster = new QGridLayout(PnFeiertag);
    TxtName = new TInfoLabel(PnFeiertag);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    TxtFTDatum = new TInfoLabel(PnFeiertag);
    TxtFTDatum->setObjectName(QStringLiteral("TxtFTDatum"));
    raster->addWidget(new QLabel(QStringLiteral("Name:"), PnFeiertag), 0, 0);
    raster->addWidget(TxtName, 0, 1, 1, 3);
    raster->addWidget(TxtFTDatum, 0, 4);
    EdtFTText = new QLineEdit(PnFeiertag);
    EdtFTText->setObjectName(QStringLiteral("EdtFTText"));
    BtnTrennstelle = TrennKnopf(PnFeiertag, "BtnTrennstelle", EdtFTText, MoeglicheTrennung);
    BtnMainBreak = TrennKnopf(PnFeiertag, "BtnMainBreak", EdtFTText, BevorzugteTrennung);
    raster->addWidget(new QLabel(QStringLiteral("Angez. Text:"), PnFeiertag), 1, 0);
    raster->addWidget(EdtFTText, 1, 1, 1, 3);
    auto *trenn1 = new QHBoxLayout();
    trenn1->addWidget(BtnTrennstelle);
    trenn1->addWidget(BtnMainBreak);
    raster->addLayout(trenn1, 1, 4);
    EdtLandName = new QLineEdit(PnFeiertag);
    EdtLandName->setObjectName(QStringLiteral("EdtLandName"));
    // Both text rows get the same pair of break buttons, each working on its own line edit. The
    // object numbers run opposite to the first row, so the buttons are added as 2, then 1, to show
    // the possible break before the preferred one in both rows.
    ImgSpeedBtn1 = TrennKnopf(PnFeiertag, "ImgSpeedBtn1", EdtLandName, BevorzugteTrennung);
    ImgSpeedBtn2 = TrennKnopf(PnFeiertag, "ImgSpeedBtn2", EdtLandName, MoeglicheTrennung);
    raster->addWidget(new QLabel(QStringLiteral("Landesprache:"), PnFeiertag), 2, 0);
    raster->addWidget(EdtLandName, 2, 1, 1, 3);
    auto *trenn2 = new QHBoxLayout();
    trenn2->addWidget(ImgSpeedBtn2);
    trenn2->addWidget(ImgSpeedBtn1);
    raster->addLayout(trenn2, 2, 4);

    CBFTAnzeigen
        = NeuerHaken(PnFeiertag, QStringLiteral("CBFTAnzeigen"), QStringLiteral("Anzeigen"));
    CBFTHervorheben
        = NeuerHaken(PnFeiertag, QStringLiteral("CBFTHervorheben"), QStringLiteral("Hervorheben"));
    CBIstWerktag
        = NeuerHaken(PnFeiertag, QStringLiteral("CBIstWerktag"), QStringLiteral("Ist Werktag"));
    auto *haken = new QHBoxLayout();
    haken->addWidget(CBFTAnzeigen);
    haken->addWidget(CBFTHervorheben);
    haken->addWidget(CBIstWerktag);
    haken->addStretch(1);
    raster->addLayout(haken, 3, 0, 1, 5);
    CBNurIn = NeuerHaken(PnFeiertag, QStringLiteral("CBNurIn"), QStringLiteral("Nur in:"));
    CCBOrgEinheiten = new TComboCheckBox(PnFeiertag);
    CCBOrgEinheiten->setObjectName(QStringLiteral("CCBOrgEinheiten"));
    CCBOrgEinheiten->setMinimumSize(260, 22);
    raster->addWidget(CBNurIn, 4, 0);
    raster->addWidget(CCBOrgEinheiten, 4, 1, 1, 4);

    RBBerechnet = Regel(PnFeiertag, "RBBerechnet", QStringLiteral("Datum automatisch berechnen:"));
    RBBasiertAuf = Regel(PnFeiertag, "RBBasiertAuf", QStringLiteral("Datum hängt ab von ..."));
    RBNachDem = Regel(PnFeiertag, "RBNachDem", QStringLiteral("Datum ist der ..."));
    RBDatumFest = Regel(PnFeiertag, "RBDatumFest", QStringLiteral("Datum festlegen:"));
    raster->addWidget(RBBerechnet, 5, 0, 1, 5);

    raster->addWidget(RBBasiertAuf, 6, 0, 1, 5);
    PnBasiertAuf = RegelPanel(PnFeiertag, "PnBasiertAuf");
    CBBasiertAuf = new TDataComboBox(PnBasiertAuf);
    CBBasiertAuf->setObjectName(QStringLiteral("CBBasiertAuf"));
    CBBasiertAuf->setMinimumWidth(220);
    // The offset may be negative, which places the day before the one it depends on. It reaches up
    // to 365 days either way.
    IITage = ZahlEingabe(PnBasiertAuf, "IITage", -365, 365);
    IITage->SetValue(0);
    IITage->SetShowScrollbar(false);
    // The cast relies on RegelPanel having installed a QHBoxLayout. The same holds for the two
    // other rule panels below.
    auto *basis = static_cast<QHBoxLayout *>(PnBasiertAuf->layout());
    basis->addWidget(CBBasiertAuf, 1);
    basis->addWidget(new QLabel(QStringLiteral("verschoben um"), PnBasiertAuf));
    basis->addWidget(IITage);
    basis->addWidget(new QLabel(QStringLiteral("Tage."), PnBasiertAuf));
    raster->addWidget(PnBasiertAuf, 7, 0, 1, 5);

    raster->addWidget(RBNachDem, 8, 0, 1, 5);
    PnNachDem = RegelPanel(PnFeiertag, "PnNachDem");
    IIXWoTag = ZahlEingabe(PnNachDem, "IIXWoTag", 1, 4);
    CBWoTag = new TMyComboBox(PnNachDem);
    CBWoTag->setObjectName(QStringLiteral("CBWoTag"));
    CBWoTag->SetStyle(csOwnerDrawFixed);
    // Item i stands for weekday number i + 1 in FWoTag. Zeige subtracts the 1 and OKKlick adds it
    // again, so the order of these seven items must not change.
    for (int i = 0; i < 7; ++i)
        CBWoTag->addItem(WochentagName(i));
    IINDTag = ZahlEingabe(PnNachDem, "IINDTag", 1, 31);
    IINDTag->AutoRange = true;
    IINDMonat = ZahlEingabe(PnNachDem, "IINDMonat", 1, 12);
    auto *nachDem = static_cast<QHBoxLayout *>(PnNachDem->layout());
    nachDem->addWidget(IIXWoTag);
    nachDem->addWidget(new QLabel(QStringLiteral("."), PnNachDem));
    nachDem->addWidget(CBWoTag);
    nachDem->addWidget(new QLabel(QStringLiteral("ab dem "), PnNachDem));
    nachDem->addWidget(IINDTag);
    nachDem->addWidget(new QLabel(QStringLiteral("."), PnNachDem));
    nachDem->addWidget(IINDMonat);
    nachDem->addWidget(new QLabel(QStringLiteral("."), PnNachDem));
    nachDem->addStretch(1);
    raster->addWidget(PnNachDem, 9, 0, 1, 5);

    raster->addWidget(RBDatumFest, 10, 0, 1, 5);
    PnFestDatum = RegelPanel(PnFeiertag, "PnFestDatum");
    IIFTTag = ZahlEingabe(PnFestDatum, "IIFTTag", 1, 31);
    IIFTTag->AutoRange = true;
    IIFTMonat = ZahlEingabe(PnFestDatum, "IIFTMonat", 1, 12);
    auto *fest = static_cast<QHBoxLayout *>(PnFestDatum->layout());
    fest->addWidget(new QLabel(QStringLiteral("Tag:"), PnFestDatum));
    fest->addWidget(IIFTTag);
    fest->addWidget(new QLabel(QStringLiteral("Monat:"), PnFestDatum));
    fest->addWidget(IIFTMonat);
    fest->addStretch(1);
    raster->addWidget(PnFestDatum, 11, 0, 1, 5);

    auto *ok = new QHBoxLayout();
    ok->addStretch(1);
    BtnFTOK = NeuerKnopf(PnFeiertag, QStringLiteral("BtnFTOK"), QStringLiteral("Übernehmen"));
    BtnFTCancel
        = NeuerKnopf(PnFeiertag, QStringLiteral("BtnFTCancel"), QStringLiteral("Verwerfen"));
    ok->addWidget(BtnFTOK);
    ok->addWidget(BtnFTCancel);
    raster->addLayout(ok, 12, 0, 1, 5);
    raster->setColumnStretch(3, 1);
    tab->addWidget(PnFeiertag);
    haupt->addWidget(TCFeiertage, 1);

    auto *unten = new QHBoxLayout();
    unten->addStretch(1);
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("Hilfe"));
    BtnSchliessen = new TImgButton(this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->SetKind(bkClose);
    BtnSchliessen->setText(QStringLiteral("Schließen"));
    unten->addWidget(BtnHilfe);
    unten->addWidget(BtnSchliessen);
    haupt->addLayout(unten);

    MsgNameLeer = MeldungNameLeer(this);
    // ExecuteParams fills the placeholders in order: first the kind of day from TagArt, then the
    // names in the chain, one per line.
    MsgZirkel = NeueMeldung(this, "MsgZirkel", QStringLiteral("Fehler!"), mtError,
                            {QStringLiteral("Der bei \"Datum hängt ab von\" angegebene Tag"),
                             QStringLiteral("hängt (indirekt) vom aktuellen %s ab!"), QString(),
                             QStringLiteral("Der Bezug erfolgt über folgende Tage:"),
                             QStringLiteral("%s"),
                             QStringLiteral("Dieser Zirkelbezug ist nicht erlaubt!"),
                             QStringLiteral("Bitte ändern Sie die Auswahl.")});
    MsgOhneBasis = NeueMeldung(
        this, "MsgOhneBasis", QStringLiteral("Fehler!"), mtError,
        {QStringLiteral("Bei \"Datum hängt ab von ...\" ist kein Tag ausgewählt!"), QString(),
         QStringLiteral("Bitte wählen Sie den Tag, von dem das Datum abhängt.")});
    DlgLoeschen = FrageLoeschen(this);
    // Takes four values in this order: the name of the day, its kind, the singular or plural
    // phrase, and the list of dependent days. LoeschenKlick passes them that way.
    MsgHatVerweise
        = NeueMeldung(this, "MsgHatVerweise", QStringLiteral("Löschen ..."), mtInformation,
                      {QStringLiteral("Sie wollen %s löschen."), QString(),
                       QStringLiteral("Auf diesen %s %s:"), QStringLiteral("%s"), QString(),
                       QStringLiteral("Ein Löschen ist erst möglich, wenn der zu löschende"),
                       QStringLiteral("Tag nicht mehr verwendet wird")});
    TExtDialog *bereich = MakeRangeErrorDialog(this);
    AnswerRangeErrors(this, bereich);
    for (TIntInput *zahl : {IITage, IIXWoTag, IINDTag, IINDMonat, IIFTTag, IIFTMonat})
        zahl->SetCancelButton(BtnFTCancel);

    LBListe->OnDrawItem
        = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
              ZeichneEintrag(index, rect, state.Contains(odSelected));
          };
    // While editing, a selection change must not call Zeige, which would overwrite the input and
    // point FAktInfo at another entry.
    LBListe->OnChanged = [this](QObject *) {
        if (!FEditMode)
            Zeige(static_cast<TFeiertagInfo *>(LBListe->Data()));
    };
    // A double click acts like the change button and obeys its enabled state, so it does nothing
    // while a print file is loaded or an edit is running.
    connect(LBListe, &QListWidget::itemDoubleClicked, this, [this] {
        if (BtnAendern->isEnabled())
            AendernKlick();
    });
    // An empty selection is ignored and FStaat keeps the last country, so the rest of the dialog
    // does not work with an undefined one.
    CBStaaten->OnChange = [this](QObject *) {
        if (CBStaaten->currentIndex() < 0)
            return;
        FStaat = TStaat(CBStaaten->Value());
        StaatSchritt();
    };
    TCFeiertage->OnChange = [this](QObject *) {
        TabWechsel();
    };
    // The unit box has stricter conditions than the panel around it: the list must be enabled and
    // the country must have units. They are therefore applied again whenever the panel reports a
    // change.
    PnStaaten->OnChange = [this](QObject *) {
        CBDefOrgEinh->setEnabled(PnStaaten->Enabled() && LBListe->isEnabled()
                                 && HatOrgEinheiten(FStaat));
    };
    PnFeiertag->OnChange = [this](QObject *) {
        PanelFreigabe();
    };
    // Builds the text of the closed box from the ticked units, as short names separated by spaces.
    // With no tick it says that all states or cantons are meant, for Germany, Austria and
    // Switzerland. For other countries, or without an entry, it stays empty.
    CCBOrgEinheiten->OnGetText = [this](TComboCheckBox *, QString &Text) {
        Text.clear();
        if (!FAktInfo)
            return;
        QListWidget *liste = CCBOrgEinheiten->Items();
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->checkState() == Qt::Checked)
                Text += OrgEinheitKuerzel(TOrgEinheit(liste->item(i)->data(Qt::UserRole).toInt()))
                    + QLatin1Char(' ');
        if (!Text.isEmpty())
            return;
        if (FStaat == st_DE || FStaat == st_AT)
            Text = QStringLiteral("allen Bundesländern");
        else if (FStaat == st_CH)
            Text = QStringLiteral("allen Kantonen");
    };
    // textEdited reports typing only, not setText. The caption that Zeige takes from FName is
    // therefore not replaced when Zeige fills the line edit right after it.
    connect(EdtFTText, &QLineEdit::textEdited, this,
            [this](const QString &text) { TxtName->SetCaption(OhneTrennungen(text)); });
    connect(CBNurIn, &QCheckBox::clicked, this, [this] { PanelFreigabe(); });
    for (TMyRadioButton *knopf : {RBBerechnet, RBBasiertAuf, RBNachDem, RBDatumFest})
        connect(knopf, &QRadioButton::clicked, this, [this] { PanelFreigabe(); });
    // Ties the highest day to the month. The year is fixed at 2001, which is not a leap year, so
    // February ends at 28 whatever year the list shows: a rule that recurs each year cannot be put
    // on 29 February here.
    IIFTMonat->OnChangeValue = [this](QObject *) {
        IIFTTag->SetMax(TageImMonat(uint16_t(IIFTMonat->Value()), 2001));
    };
    IINDMonat->OnChangeValue = [this](QObject *) {
        IINDTag->SetMax(TageImMonat(uint16_t(IINDMonat->Value()), 2001));
    };
    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeuKlick(); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] { AendernKlick(); });
    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { LoeschenKlick(); });
    connect(BtnFTOK, &QPushButton::clicked, this, [this] { OKKlick(); });
    connect(BtnFTCancel, &QPushButton::clicked, this, [this] { CancelKlick(); });
    // The close button is disabled during an edit, so the dialog cannot be accepted with input
    // that is neither taken over nor discarded.
    BtnSchliessen->OnClick = [this](QObject *) {
        if (BtnSchliessen->isEnabled())
            accept();
    };
    BtnFTOK->setDefault(true);
}

TDlgFeiertage::~TDlgFeiertage() = default;

// The result of the modal display is not looked at, so Beende runs however the dialog was closed.
// Changes were already made in the shared store by then. Beende leaves FChanged alone, so it can
// still be returned afterwards.
bool TDlgFeiertage::Execute(QWidget *Parent)
{
    TDlgFeiertage dialog(Parent);
    dialog.Starte();
    ZeigeDatenDialog(dialog);
    dialog.Beende();
    return dialog.Geaendert();
}

void TDlgFeiertage::Starte()
{
    // This one year is used for the calculation here, for the recalculation after an edit and for
    // the year in the list lines, so dates and shown year belong together.
    FJahr = CurrentDate().Year;
    try {
        Feiertage().BerechneAlleDaten(uint16_t(FJahr), false);
    } catch (const Exception &) {
        // A year the rules cannot date keeps the dates of the last one.
    }
    FStaat = TStaat(Optionen().FeierStaat);
    {
        const QSignalBlocker stumm(CBStaaten);
        CBStaaten->SetValue(FStaat);
        // The stored country may be one that the box does not offer. Germany is then used and
        // selected, so that FStaat and the box agree before StaatSchritt reads FStaat.
        if (CBStaaten->currentIndex() < 0 || CBStaaten->Value() != FStaat) {
            FStaat = st_DE;
            CBStaaten->SetValue(FStaat);
        }
    }
    StaatSchritt();
    Zeige(nullptr);
    SetEditMode(false);
    {
        const QSignalBlocker stumm(TCFeiertage->TabRow());
        TCFeiertage->SetTabIndex(TabFeiertage);
    }
    // With -1 as the current tab, TabWechsel skips its refusal check and takes over the first tab
    // completely, filling the list and setting the enabled states. FChanged is cleared last, so
    // only what the user does from here on counts.
    FTab = -1;
    TabWechsel();
    FChanged = false;
}

// Stores the results once the dialog has been closed. The day store is written only after a
// change, and the helper's content is cleared after that so it does not go on with the earlier
// data.
void TDlgFeiertage::Beende()
{
    if (FChanged) {
        SchreibeBestand(Feiertage(), this);
        FTHFeiertage().Clear();
    }
    // The default is replaced only when the box is ticked. Removing the tick leaves the stored
    // default as it was. A country without units, or no selected unit, is stored as OE_XY.
    if (CBStandard->isChecked()) {
        Optionen().FeierStaat = uint8_t(FStaat);
        Optionen().FeierOEinh
            = uint8_t(HatOrgEinheiten(FStaat) ? Wert(*CBDefOrgEinh, OE_XY) : int32_t(OE_XY));
    }
}

// General special days belong to no country and are kept under st_XY. On that tab FStaat still
// remembers the chosen country, which applies again on the other tabs.
TStaat TDlgFeiertage::ListenStaat() const
{
    return FTab == TabAllgemein ? st_XY : FStaat;
}

bool TDlgFeiertage::ListenSondertage() const
{
    return FTab != TabFeiertage;
}

QString TDlgFeiertage::TagArt() const
{
    return FTab == TabFeiertage ? QStringLiteral("Feiertag") : QStringLiteral("Sondertag");
}

// Brings everything that depends on the country in line with FStaat. CBStandard is set first,
// because the choice of the unit further down reads it.
void TDlgFeiertage::StaatSchritt()
{
    Haken(CBStandard, FStaat == TStaat(Optionen().FeierStaat));
    ListeFuellen();
    FuelleOrgEinheitenLV(FStaat, *CCBOrgEinheiten->Items());
    Zeige(nullptr);
    const QSignalBlocker stumm(CBDefOrgEinh);
    CBDefOrgEinh->clear();
    if (HatOrgEinheiten(FStaat)) {
        CBDefOrgEinh->setEnabled(PnStaaten->Enabled() && LBListe->isEnabled());
        TStrings einheiten;
        FuelleOrgEinheiten(FStaat, einheiten, QStringLiteral("Keine Angabe"));
        for (int32_t i = 0; i < einheiten.Count(); ++i)
            CBDefOrgEinh->Items().AddObject(einheiten.Strings(i), einheiten.Objects(i));
        // The stored unit belongs to the default country, so it is preselected only when that
        // country is shown. Otherwise, or if the box does not offer the stored unit, the choice
        // falls back to OE_XY, shown as "Keine Angabe".
        if (CBStandard->isChecked())
            CBDefOrgEinh->SetValue(Optionen().FeierOEinh);
        if (CBDefOrgEinh->currentIndex() < 0 || CBDefOrgEinh->Value() != Optionen().FeierOEinh)
            if (!CBStandard->isChecked() || CBDefOrgEinh->currentIndex() < 0)
                CBDefOrgEinh->SetValue(OE_XY);
    } else {
        CBDefOrgEinh->setEnabled(false);
    }
}

// Takes over the tab that was clicked, or returns to the old one. A change is refused while an
// entry is being edited, which shows in the disabled close button, and while FStaat is st_XY.
void TDlgFeiertage::TabWechsel()
{
    const int32_t neu = TCFeiertage->TabIndex();
    if (FTab >= 0 && neu != FTab && (!BtnSchliessen->isEnabled() || FStaat == st_XY)) {
        // Refused: back to the tab shown.
        const QSignalBlocker stumm(TCFeiertage->TabRow());
        TCFeiertage->SetTabIndex(FTab);
        return;
    }
    FTab = neu;
    setProperty("HelpContext", 58);
    PnStaaten->SetEnabled(FTab != TabAllgemein && !FEditMode);
    // The shown entry belongs to the old tab. It is dropped before the list is refilled, as
    // ListeFuellen would otherwise try to select it in the new one.
    FAktInfo = nullptr;
    ListeFuellen();
    Zeige(nullptr);
    SetEditMode(false);
}

// Rebuilds the list for the current tab and country and selects FAktInfo again if there is one. It
// does not refresh the input fields, so callers follow it with Zeige.
void TDlgFeiertage::ListeFuellen()
{
    TStrings eintraege;
    Feiertage().FuelleListe(eintraege, ListenStaat(), ListenSondertage());
    const QSignalBlocker stumm(LBListe);
    // OnChanged is a callback and not a Qt signal, so it is taken out as well as blocking signals.
    // Otherwise clearing and refilling could call Zeige for entries that are only passed through.
    // It has to be put back on every way out.
    auto nachricht = std::move(LBListe->OnChanged);
    LBListe->clear();
    for (int32_t i = 0; i < eintraege.Count(); ++i)
        LBListe->AddItem(eintraege.Strings(i), eintraege.Objects(i));
    if (FAktInfo)
        LBListe->SetData(FAktInfo);
    LBListe->OnChanged = std::move(nachricht);
}

// Builds the line from the calculated date and the name. Day 3, month 10 and FJahr 2025 give
// "03.10.25: " followed by the name, as 2025 % 2000 is 25. An index without an entry gives an
// empty text.
QString TDlgFeiertage::ZeilenText(int32_t Index) const
{
    const auto *info = static_cast<const TFeiertagInfo *>(LBListe->ItemData(Index));
    if (!info)
        return {};
    return QString::asprintf("%.02d.%.02d.%02d: ", int(info->FAktTag), int(info->FAktMonat),
                             FJahr % 2000)
        + info->FName;
}

// Draws one row with the colours and font that the list has put into its canvas, so the selection
// state passed in is not needed. Names that are too long end in an ellipsis.
void TDlgFeiertage::ZeichneEintrag(int32_t Index, const QRect &Rect, bool)
{
    QPainter *painter = LBListe->Canvas().Painter;
    if (!painter)
        return;
    painter->fillRect(Rect, LBListe->Canvas().Brush);
    painter->setPen(LBListe->Canvas().FontColor);
    painter->setFont(LBListe->Canvas().Font);
    const QRect innen = Rect.adjusted(2, 0, -2, 0);
    const QFontMetrics metrik(LBListe->Canvas().Font);
    painter->drawText(innen, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrik.elidedText(ZeilenText(Index), Qt::ElideRight, innen.width()));
}

// Fills the entry panel from Info and makes Info the current entry; nullptr shows an empty panel.
// It only reads the entry, so discarding an edit needs no more than another call. FEditMode must
// already be right, because the change and delete buttons are set from it.
void TDlgFeiertage::Zeige(TFeiertagInfo *Info)
{
    FAktInfo = Info;
    const bool druck = DruckdateiGeladen();
    QList<QWidget *> eingaben {IITage, IIXWoTag, IINDTag, IINDMonat, IIFTTag, IIFTMonat};
    for (QWidget *w : eingaben)
        w->blockSignals(true);
    // Qt does not let the checked button of an exclusive group be unchecked directly. Exclusivity
    // is off while the four are set one by one, which also allows none to be checked, and it is
    // restored below.
    for (TMyRadioButton *knopf : {RBBerechnet, RBBasiertAuf, RBNachDem, RBDatumFest})
        knopf->setAutoExclusive(false);
    if (Info) {
        {
            const QSignalBlocker stumm(CBBasiertAuf);
            TStrings basen;
            // The possible base days come from the country stored in the entry, not from FStaat,
            // and the entry itself is handed over with the request.
            Feiertage().FuelleListe(basen, Info->FStaat, Info);
            CBBasiertAuf->clear();
            for (int32_t i = 0; i < basen.Count(); ++i)
                CBBasiertAuf->Items().AddObject(basen.Strings(i), basen.Objects(i));
            // The box starts without a selection, so a day with no base does not appear to depend
            // on the first one in the list.
            CBBasiertAuf->setCurrentIndex(-1);
            if (Info->FBasiertAuf)
                CBBasiertAuf->SetData(Info->FBasiertAuf);
        }
        Info->SetBundeslaender(*CCBOrgEinheiten->Items());
        TxtName->SetCaption(Info->FName);
        // Everything except user-defined days counts as built in. Only built-in days show a date
        // next to the name, and they cannot be deleted.
        const bool eingebaut = Info->FFeiertag != ftAnwender;
        TxtFTDatum->SetCaption(
            eingebaut ? QString::asprintf("%.02d.%.02d.", int(Info->FAktTag), int(Info->FAktMonat))
                      : QString());
        EdtFTText->setText(Info->Text());
        EdtLandName->setText(Info->FLandName);
        Haken(CBFTAnzeigen, Info->FAnzeigen);
        Haken(CBFTHervorheben, Info->FHervorheben);
        Haken(CBIstWerktag, Info->FIstWerktag);
        Haken(CBNurIn, Info->FNurInOrgEinh);
        RBBerechnet->setChecked(Info->FArt == ftaBerechnet);
        RBBasiertAuf->setChecked(Info->FArt == ftaBasiertAuf);
        RBNachDem->setChecked(Info->FArt == ftaNachDem);
        RBDatumFest->setChecked(Info->FArt == ftaFestesDatum);
        IITage->SetValue(Info->FTage);
        IIXWoTag->SetValue(Info->FXWoTag);
        {
            const QSignalBlocker stumm(CBWoTag);
            // Turns weekday 1 to 7 into index 0 to 6. Values outside are pulled to the nearest
            // end, so 0 gives index 0 and 9 gives index 6.
            CBWoTag->setCurrentIndex(qBound(1, int(Info->FWoTag), 7) - 1);
        }
        // Month, then limit, then day: the limit of the previously shown entry might be too low.
        // After an entry in February it would still be 28 when a day 31 is to be shown.
        IINDMonat->SetValue(Info->FNDMonat);
        IINDTag->SetMax(TageImMonat(uint16_t(IINDMonat->Value()), 2001));
        IINDTag->SetValue(Info->FNDTag);
        IIFTMonat->SetValue(Info->FMonat);
        IIFTTag->SetMax(TageImMonat(uint16_t(IIFTMonat->Value()), 2001));
        IIFTTag->SetValue(Info->FTag);
        BtnAendern->setEnabled(!druck && !FEditMode);
        BtnLoeschen->setEnabled(!druck && !FEditMode && !eingebaut);
    } else {
        {
            const QSignalBlocker stumm(CBBasiertAuf);
            CBBasiertAuf->clear();
        }
        // The wildcard finds every item in the list, so the ticks of the previous entry do not
        // remain.
        for (QListWidgetItem *item :
             CCBOrgEinheiten->Items()->findItems(QStringLiteral("*"), Qt::MatchWildcard))
            item->setCheckState(Qt::Unchecked);
        TxtName->SetCaption(QString());
        TxtFTDatum->SetCaption(QString());
        EdtFTText->clear();
        EdtLandName->clear();
        for (TMyCheckBox *box : {CBFTAnzeigen, CBFTHervorheben, CBIstWerktag, CBNurIn})
            Grau(box);
        for (TMyRadioButton *knopf : {RBBerechnet, RBBasiertAuf, RBNachDem, RBDatumFest})
            knopf->setChecked(false);
        // Empty text rather than 0, since 0 would be a real value for the offset and lies outside
        // the range of the other fields.
        for (TIntInput *zahl : {IITage, IIXWoTag, IINDTag, IINDMonat, IIFTTag, IIFTMonat})
            zahl->SetText(QString());
        {
            const QSignalBlocker stumm(CBWoTag);
            CBWoTag->setCurrentIndex(-1);
        }
        BtnAendern->setEnabled(false);
        BtnLoeschen->setEnabled(false);
    }
    for (TMyRadioButton *knopf : {RBBerechnet, RBBasiertAuf, RBNachDem, RBDatumFest})
        knopf->setAutoExclusive(true);
    for (QWidget *w : eingaben)
        w->blockSignals(false);
    // Comes last because it reads the radio buttons, CBNurIn and FAktInfo, all of which have just
    // been set. The unit box is repainted because its text is built from FAktInfo and the ticks.
    PanelFreigabe();
    CCBOrgEinheiten->update();
}

// Switches between browsing and editing. While editing, the list, the country and the close button
// are locked and the entry panel is open; otherwise it is the reverse. TabWechsel and closeEvent
// read the state of the close button as the sign of a running edit. With a print file loaded,
// entries can be viewed but not added, changed or deleted.
void TDlgFeiertage::SetEditMode(bool An)
{
    FEditMode = An;
    const bool druck = DruckdateiGeladen();
    BtnSchliessen->setEnabled(!An);
    LBListe->setEnabled(!An);
    PnStaaten->SetEnabled(!An && FTab != TabAllgemein);
    BtnNeu->setEnabled(!An && !druck);
    BtnAendern->setEnabled(!An && FAktInfo && !druck);
    BtnLoeschen->setEnabled(!An && FAktInfo && FAktInfo->FFeiertag == ftAnwender && !druck);
    // Has to come before PanelFreigabe, which starts from the enabled state of this panel.
    PnFeiertag->SetEnabled(An);
    PanelFreigabe();
    CBDefOrgEinh->setEnabled(PnStaaten->Enabled() && !An && HatOrgEinheiten(FStaat));
}

// Sets the enabled state of the dependent inputs: each rule panel follows its radio button, and
// all need an open entry panel. The restriction to units exists only on the holiday tab and for
// countries that have units. Automatic calculation is offered for built-in days only, as a
// user-defined day has no built-in rule.
void TDlgFeiertage::PanelFreigabe()
{
    const bool an = PnFeiertag->Enabled();
    const bool nurIn = an && FTab == TabFeiertage && HatOrgEinheiten(FStaat);
    CBNurIn->setEnabled(nurIn);
    CCBOrgEinheiten->SetEnabled(nurIn && CBNurIn->checkState() == Qt::Checked);
    PnBasiertAuf->SetEnabled(an && RBBasiertAuf->isChecked());
    PnNachDem->SetEnabled(an && RBNachDem->isChecked());
    PnFestDatum->SetEnabled(an && RBDatumFest->isChecked());
    RBBerechnet->setEnabled(an && FAktInfo && FAktInfo->FFeiertag != ftAnwender);
}

// Starts an edit on a fresh entry that FNeu owns and the day store does not know yet. OKKlick
// hands it over and CancelKlick destroys it. The list selection stays as it is, so a cancel can
// return to it.
void TDlgFeiertage::NeuKlick()
{
    if (DruckdateiGeladen() || FEditMode)
        return;
    FNeuInfo = true;
    FNeu = std::make_unique<TFeiertagInfo>(ListenStaat(), ListenSondertage());
    // Shown and used, not highlighted, on a fixed 1 January: the constructor's defaults.
    FNeu->FVerwenden = true;
    FNeu->FVerwTemp = true;
    // Set before Zeige, which would otherwise enable the change button for the new entry. Zeige in
    // turn comes before SetEditMode, because the enabled states there depend on FAktInfo.
    FEditMode = true;
    Zeige(FNeu.get());
    SetEditMode(true);
    EdtFTText->setFocus();
}

// Edits the existing entry without making a copy. That works because the entry keeps its old
// values until OKKlick has passed its checks.
void TDlgFeiertage::AendernKlick()
{
    if (!FAktInfo || !BtnAendern->isEnabled())
        return;
    FNeuInfo = false;
    SetEditMode(true);
    EdtFTText->setFocus();
}

// Ends the edit without storing anything. After FNeu.reset() FAktInfo may still point to the
// destroyed entry until Zeige replaces it, so nothing in between may use it. FEditMode is cleared
// first so that Zeige sets the buttons for browsing.
void TDlgFeiertage::CancelKlick()
{
    FNeu.reset();
    FNeuInfo = false;
    FEditMode = false;
    Zeige(static_cast<TFeiertagInfo *>(LBListe->Data()));
    SetEditMode(false);
}

// Checks that the chosen base does not lead back to the edited entry. If A is edited and B is
// chosen, B depends on C and C on A, the walk collects B and C, meets A and reports both names.
// Returns false, with the focus on the box, if no base is chosen or a circle is found.
bool TDlgFeiertage::PruefeKette()
{
    auto *basis = static_cast<TFeiertagInfo *>(CBBasiertAuf->Data());
    if (CBBasiertAuf->currentIndex() < 0 || !basis) {
        MsgOhneBasis->Execute();
        CBBasiertAuf->setFocus();
        return false;
    }
    QStringList kette;
    std::set<const TFeiertagInfo *> gesehen;
    bool zirkel = false;
    for (const TFeiertagInfo *tag = basis; tag;) {
        // A day met again closes a circle that does not pass the edited entry: following it on
        // would never end.
        if (tag == FAktInfo || !gesehen.insert(tag).second) {
            zirkel = true;
            break;
        }
        // A day can keep a base pointer while another rule is in force, because OKKlick stores
        // both. The chain therefore ends at the first day whose active rule is not the dependent
        // one, even if the pointer is set.
        if (tag->FArt != ftaBasiertAuf || !tag->FBasiertAuf)
            break;
        kette << tag->FName;
        tag = tag->FBasiertAuf;
    }
    if (!zirkel)
        return true;
    QString namen;
    for (const QString &name : kette)
        namen += name + QLatin1Char('\n');
    if (namen.endsWith(QLatin1Char('\n')))
        namen.chop(1);
    MsgZirkel->ExecuteParams({TagArt(), namen});
    CBBasiertAuf->setFocus();
    return false;
}

// Takes the input over into the entry. All checks come before the first write, so refused input
// leaves the entry unchanged and the edit open. A name made only of spaces counts as empty.
void TDlgFeiertage::OKKlick()
{
    if (!FEditMode || !FAktInfo)
        return;
    if (EdtFTText->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        EdtFTText->setFocus();
        return;
    }
    if (RBBasiertAuf->isChecked() && !PruefeKette())
        return;
    TFeiertagInfo *info = FAktInfo;
    info->SetText(EdtFTText->text());
    info->FLandName = EdtLandName->text();
    info->FAnzeigen = CBFTAnzeigen->checkState() == Qt::Checked;
    info->FHervorheben = CBFTHervorheben->checkState() == Qt::Checked;
    info->FIstWerktag = CBIstWerktag->checkState() == Qt::Checked;
    info->FNurInOrgEinh = CBNurIn->checkState() == Qt::Checked;
    info->GetBundeslaender(*CCBOrgEinheiten->Items());
    // Automatic calculation is what remains when none of the other three rules is chosen. The
    // values of all rules are stored below, whichever is active, so they are still there if the
    // user switches the rule later.
    info->FArt = RBBasiertAuf->isChecked() ? ftaBasiertAuf
        : RBNachDem->isChecked()           ? ftaNachDem
        : RBDatumFest->isChecked()         ? ftaFestesDatum
                                           : ftaBerechnet;
    info->FBasiertAuf = CBBasiertAuf->currentIndex() < 0
        ? nullptr
        : static_cast<TFeiertagInfo *>(CBBasiertAuf->Data());
    info->FTage = IITage->Value();
    info->FXWoTag = uint16_t(IIXWoTag->Value());
    // Back from index to weekday number: index 0 gives 1 and index 6 gives 7. No selection, -1, is
    // raised to 0 and also gives 1.
    info->FWoTag = uint16_t(qMax(0, CBWoTag->currentIndex()) + 1);
    info->FNDTag = uint16_t(IINDTag->Value());
    info->FNDMonat = uint16_t(IINDMonat->Value());
    info->FTag = uint16_t(IIFTTag->Value());
    info->FMonat = uint16_t(IIFTMonat->Value());
    // Only now does a new entry join the day store. release() gives up ownership without
    // destroying the entry, so info stays usable below.
    if (FNeuInfo)
        Feiertage().AddInfo(FNeu.release());
    FNeuInfo = false;
    // The year the list shows beside each date.
    try {
        // All dates are calculated again, not just this one, since other days may depend on the
        // changed entry.
        Feiertage().BerechneAlleDaten(uint16_t(FJahr), true);
    } catch (const Exception &) {
    }
    Feiertage().Sort();
    FChanged = true;
    // Cleared before Zeige so that the buttons are set for browsing. FAktInfo lets ListeFuellen
    // select the entry at its new place, and Zeige is called directly because the list callback is
    // off during the refill.
    FEditMode = false;
    FAktInfo = info;
    ListeFuellen();
    Zeige(info);
    SetEditMode(false);
}

// Deletes a user-defined day after asking. If other days are based on it, they are named instead
// and nothing is deleted, because their FBasiertAuf would otherwise point to an entry that no
// longer exists.
void TDlgFeiertage::LoeschenKlick()
{
    TFeiertagInfo *info = FAktInfo;
    if (!info || FEditMode || DruckdateiGeladen() || info->FFeiertag != ftAnwender)
        return;
    TStrings verweise;
    Feiertage().FindeBasiertAuf(info, verweise);
    if (verweise.Count() == 0) {
        if (DlgLoeschen->ExecuteParams({info->FName}) != mrYes)
            return;
        LoescheFeiertag(info);
        // The pointer must be cleared before the refill, as ListeFuellen would otherwise look for
        // the deleted entry.
        FAktInfo = nullptr;
        ListeFuellen();
        Zeige(nullptr);
        SetEditMode(false);
        FChanged = true;
        return;
    }
    QStringList namen;
    for (int32_t i = 0; i < verweise.Count(); ++i)
        namen << verweise.Strings(i);
    // The phrase follows the number of dependent days: one gives "basiert folgender Tag", two or
    // more give "basieren folgende Tage".
    MsgHatVerweise->ExecuteParams({info->FName, TagArt(),
                                   namen.size() == 1 ? QStringLiteral("basiert folgender Tag")
                                                     : QStringLiteral("basieren folgende Tage"),
                                   namen.join(QLatin1Char('\n'))});
}

// Closing by the window frame is ignored during an edit, just as the close button is disabled
// then.
void TDlgFeiertage::closeEvent(QCloseEvent *Event)
{
    if (!BtnSchliessen->isEnabled()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

// Qt calls this for the Escape key. During an edit it discards only the input and the dialog stays
// open; a second press then closes it.
void TDlgFeiertage::reject()
{
    if (FEditMode) {
        CancelKlick();
        return;
    }
    QDialog::reject();
}

} // namespace opv
