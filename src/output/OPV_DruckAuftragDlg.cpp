/*
 * Takes a print order for a calendar: it shows the order form, works out the price, creates and
 * uploads the print file, sends the order and uses up the voucher. Execute loads the current
 * prices first, because the constructor calculates with them, and then runs the form. Changes that
 * touch the price go through Berechnen and then ButtonPruefen, in this order, since the order
 * button depends on the shipping cost left in FVersand. AuftragErteilen guards AuftragAusfuehren
 * against a second run, and a failed step there ends the attempt with the form still open.
 */
#include "output/OPV_DruckAuftragDlg.h"

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/HtmlHelpViewer.h"
#include "base/OnlineSettings.h"
#include "controls/ExtDlg.h"
#include "controls/Status.h"
#include "document/LayoutKalender.h"
#include "editing/BefehlsEinstiege.h"
#include "output/ClientStuff.h"
#include "output/HTTPClientStuff.h"
#include "output/HTTPUploadDlg.h"
#include "output/OnlineMeldungen.h"
#include "output/VersteckteTexte.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace opv {
namespace {

constexpr char16_t AuftragsZeichen[] = u"ABCDEFGHJKLMNOPQRSTUVWXYZ123456789";
constexpr int AuftragsZeichenAnzahl = 34;

TDruckDateiErzeuger &Erzeuger()
{
    static TDruckDateiErzeuger erzeuger;
    return erzeuger;
}

QString Euro(double Wert)
{
    return QString::asprintf("%.02f €", Wert);
}

// A valid address holds an "@" with a "." somewhere after it.
bool EMailForm(const QString &Text)
{
    const qsizetype at = Text.indexOf(QLatin1Char('@'));
    return at >= 0 && Text.indexOf(QLatin1Char('.'), at + 1) > at;
}

// Turns what a user types into characters a code can hold: a 0 becomes O, small letters become
// capitals, and what IstAuftragsZeichen refuses is dropped. From "a0i-7" remains "AO7".
QString GutscheinZeichen(const QString &Text)
{
    QString out;
    for (QChar c : Text) {
        if (c == QLatin1Char('0'))
            c = QLatin1Char('O');
        c = c.toUpper();
        if (IstAuftragsZeichen(c))
            out += c;
    }
    return out;
}

QString OhneVerboteneZeichen(QString Text)
{
    // "&" and "=" would split the order's query into parameters of the user's making.
    static const QString verboten = QStringLiteral("\"*/:<>?\\|&=");
    Text.removeIf([](QChar c) { return verboten.contains(c); });
    return Text;
}

// Applies the filter to what the user types or pastes; the cursor stays behind the input.
void Filter(QLineEdit *Edit, QString (*Regel)(const QString &))
{
    // textEdited comes only from user input, so the setText below does not call this handler
    // again. The cursor moves back by the number of dropped characters: after "a-b" with the
    // cursor at 3 the text is "AB" and the cursor stands at 2. Unchanged text is not set again,
    // because setText would move the cursor to the end and clear the undo history.
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit, Regel](const QString &Text) {
        const QString gefiltert = Regel(Text);
        if (gefiltert == Text)
            return;
        const int cursor = Edit->cursorPosition() - int(Text.size() - gefiltert.size());
        Edit->setText(gefiltert);
        Edit->setCursorPosition(std::max(0, cursor));
    });
}

// Gives the two-letter spelling of a German umlaut or ß, and null for other characters, which
// ServerDateiName then drops.
const char *Umschrift(char16_t c)
{
    static constexpr std::pair<char16_t, const char *> umlaute[] {
        {u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ä', "ae"},
        {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}};
    for (const auto &[umlaut, ersatz] : umlaute)
        if (c == umlaut)
            return ersatz;
    return nullptr;
}

// A value of the order's query: "&" and "=" would start a parameter of its own.
QString Wert(QString Text)
{
    Text.remove(QLatin1Char('&'));
    Text.remove(QLatin1Char('='));
    return Text;
}

QString OhneVerbotene(const QString &Text)
{
    return OhneVerboteneZeichen(Text);
}

} // namespace

void SetDruckDateiErzeuger(TDruckDateiErzeuger Neu)
{
    Erzeuger() = std::move(Neu);
}

TDruckAuftragDaten DruckAuftragDaten(const TLayoutKalender &Kalender)
{
    TDruckAuftragDaten daten;
    daten.Monate = Kalender.Zeitraum().FZeitraumMonate;
    daten.Titelseite = Kalender.HatTitelseite();
    daten.Sonderseite = Kalender.HatSonderseite();
    daten.Format = Kalender.KalenderFormat();
    daten.DruckDatei = Erzeuger();
    return daten;
}

// Both conditions are needed: the calendar must be of the kind kaKlappKalender, and DruckFormat
// must have a name for its size, as an empty format would keep the order button disabled for good.
bool DruckAuftragMoeglich(const TLayoutKalender &Kalender)
{
    return Kalender.Zeitraum().FKalenderArt == kaKlappKalender
        && !DruckFormat(Kalender.KalenderFormat()).isEmpty();
}

bool IstAuftragsZeichen(QChar C)
{
    return QStringView(AuftragsZeichen).contains(C);
}

// Builds the name from three cleaned parts: AB12CD34, "Jörg" and "von Groß" give
// AB12CD34_Joerg_von_Gross.pvp. A character without a rule is dropped, so Müller-Lang becomes
// MuellerLang. Names written in another script can shrink to nothing; the order number then still
// keeps the file names apart.
QString ServerDateiName(const QString &AuftragsNr, const QString &Vorname, const QString &Nachname)
{
    // The server's file system and scripts see plain letters, digits and "_" only.
    auto sauber = [](const QString &Text) {
        QString out;
        for (const QChar c : Text) {
            const char16_t u = c.unicode();
            if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
                || u == u'_')
                out += c;
            else if (u == u' ')
                out += QLatin1Char('_');
            else if (const char *ersatz = Umschrift(u))
                out += QLatin1String(ersatz);
        }
        return out;
    };
    return sauber(AuftragsNr) + QLatin1Char('_') + sauber(Vorname) + QLatin1Char('_')
        + sauber(Nachname) + QStringLiteral(".pvp");
}

// bounded(34) yields 0 to 33, so the index stays inside the 34 characters and off the terminating
// null. Eight draws give about 1.8 trillion possible numbers; nothing here checks whether a number
// was used before.
QString NeueAuftragsNr()
{
    QString nr;
    for (int i = 0; i < 8; ++i)
        nr += QChar(AuftragsZeichen[QRandomGenerator::system()->bounded(AuftragsZeichenAnzahl)]);
    return nr;
}

// ---------------------------------------------------------------------------------------------
// Messages

TExtDialog &MsgCodeEingeloest()
{
    // The window is held in a static for the whole run, as in the other message functions. The %s
    // is filled through ExecuteParams with the date on which the code was redeemed.
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Fehlerhafter Gutschein-Code!"), mtWarning,
        {QStringLiteral("Der angegeben Gutschein-Code wurde bereits am %s eingelöst!"), QString(),
         QStringLiteral("Verwenden Sie einen anderen Gutschein-Code.")});
}

TExtDialog &MsgEMailAdr()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Fehlende E-Mail-Adresse!"), mtWarning,
        {QStringLiteral("Der Druckauftrag kann nur abgewickelt werden, wenn Sie eine gültige"),
         QStringLiteral("E-Mail-Adresse angeben. An diese Adresse wird die Auftragsbestätigung"),
         QStringLiteral("mit unseren Konto-Daten versendet. "), QString(),
         QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse an!")});
}

TExtDialog &MsgFalschesLand()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Hinweis:"), mtWarning,
        {QStringLiteral("Die Lieferung der gedruckten Kalender kann nur innerhalb von"),
         QStringLiteral("Deutschland oder dem europäischen Ausland erfolgen."), QString(),
         QStringLiteral("Als Land haben Sie \"%s\" angegeben, diese Angabe kann keinem"),
         QStringLiteral("europäischen Land zugeordnet werden.")});
}

TExtDialog &MsgZuSchwer()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(d, QStringLiteral("Hinweis:"), mtWarning,
                         {QStringLiteral("Die Sendung wiegt mit dieser Auflage mehr als 31,5 kg."),
                          QStringLiteral("Für so schwere Sendungen gibt es keine Versandkosten."),
                          QString(),
                          QStringLiteral("Bitte verringern Sie die Auflage und erteilen Sie"),
                          QStringLiteral("ggf. mehrere Aufträge.")});
}

TExtDialog &DlgAuftrag()
{
    static std::unique_ptr<TExtDialog> d;
    // The buttons are set up only on the first call; a second pass would add them again. Their
    // order counts: AuftragAusfuehren goes on only when the result is 1, which stands for the
    // button that continues, while the default is set to 2, the one that cancels.
    if (!d) {
        OnlineMeldung(
            d, QStringLiteral("Auftrag erteilen ..."), mtConfirmation,
            {QStringLiteral("Mit \"Vorgang fortsetzen\" erteilen Sie dem Druckservice von Orvak"),
             QStringLiteral("den Auftrag zum Druck Ihres Kalenders."), QString(),
             QStringLiteral("Zuerst wird das Kalenderlayout als Druckdatei zum Server des"),
             QStringLiteral("Druckservice übertragen. Die Druckdatei enthält alle Daten des"),
             QStringLiteral("Kalenders: Seiten, Texte, Bilder und Termine. Die Übertragung kann"),
             QStringLiteral("je nach Größe einige Minuten bis Stunden dauern und kann jederzeit"),
             QStringLiteral("abgebrochen werden."), QString(),
             QStringLiteral("Nach erfolgreicher Übertragung werden die Daten dieses Formulars"),
             QStringLiteral("gesendet, und Sie erhalten eine Bestätigungsmail an die Adresse:"),
             QStringLiteral("%s")});
        d->SetBtnSystem(TBtnSystemSet {});
        d->AddButton(QStringLiteral("Vorgang fortsetzen"), true, -1, -1);
        d->AddButton(QStringLiteral("Vorgang abbrechen"), true, -1, -1);
        d->SetBtnDefault(2);
    }
    return *d;
}

// Takes three values in the order of the %s: the address and two lines about printing and payment.
// When nothing is to be paid the last one is passed empty.
TExtDialog &MsgAuftragOK()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Auftrag erteilen ..."), mtInformation,
        {QStringLiteral("Der Upload der Druckdatei wurde erfolgreich beendet."), QString(),
         QStringLiteral("Sie werden in Kürze eine Bestätigungsmail an die folgende Adresse "
                        "erhalten:"),
         QStringLiteral("%s"), QString(), QStringLiteral("%s"), QStringLiteral("%s"), QString(),
         QStringLiteral("Vielen Dank für Ihren Auftrag."), QStringLiteral("Orvak Druckservice"),
         QStringLiteral("Heideweg 1"), QStringLiteral("12345 Musterstadt")});
}

TExtDialog &MsgDruckdateiFehler()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Druckdatei erzeugen ..."), mtError,
        {QStringLiteral("Die Druckdatei des Kalenders konnte nicht erzeugt werden."), QString(),
         QStringLiteral("Der Druckauftrag wurde nicht erteilt.")});
}

TExtDialog &MsgKeinInternet()
{
    static std::unique_ptr<TExtDialog> d;
    return OnlineMeldung(
        d, QStringLiteral("Kein Internet-Verbindung ..."), mtError,
        {QStringLiteral("Die Verbindung zum Internet-Server konnte nicht hergestellt werden."),
         QString(), QStringLiteral("Bitte prüfen Sie Ihre Internet-Verbindung und versuchen Sie"),
         QStringLiteral("es später noch einmal.")});
}

// ---------------------------------------------------------------------------------------------
// The form

TDlgDruckAuftrag::TDlgDruckAuftrag(const TDruckKosten &Kosten,
                                   TDruckAuftragClient &Client,
                                   const TDruckAuftragDaten &Daten,
                                   QWidget *Parent)
    : QDialog(Parent)
    , FKosten(Kosten)
    , FClient(Client)
    , FDaten(Daten)
{
    setObjectName(QStringLiteral("DlgDruckAuftrag"));
    setWindowTitle(QStringLiteral("Druckauftrag erteilen ..."));
    // The page count has to be known before BaueFormular, which writes it into a label. Twelve
    // months with a title page and a special page make 14.
    FSeiten = Daten.Monate + (Daten.Titelseite ? 1 : 0) + (Daten.Sonderseite ? 1 : 0);
    FFormat = DruckFormat(Daten.Format);
    BaueFormular();

    // A checkable group box starts out checked in Qt, so the voucher has to be switched off
    // explicitly. setChecked does not emit clicked, so Berechnen is not called here before the
    // prices are set.
    FGutschein->setChecked(false);
    FGutschein->setEnabled(FSeiten < 14);
    FAuflageBox->setMaximum(MaxAuflage(FFormat));
    FGutscheinPrefix->setText(FSeiten < 15 ? QStringLiteral("OPV-") + FKndNr + QLatin1Char('-')
                                      + FFormat + QLatin1Char('-')
                                           : QString());
    const TDruckPreise &preise = FKosten.Preise(FFormat);
    FKalender = preise.Kalender;
    FZusSeite = preise.Seite;
    // The calendar's price covers 13 pages; each page more or less changes it by the price of one
    // page. With 10.00 for the calendar and 0.50 for a page, 14 pages cost 10.50 and 12 pages
    // 9.50.
    FEPreis = (FSeiten - 13) * FZusSeite + FKalender;
    FLblEPreis->setText(Euro(FEPreis));
    // From here the order matters: the zone goes into the shipping cost of Berechnen, and the cost
    // into the decision of ButtonPruefen. The window is not visible yet, so Berechnen shows no
    // message about the weight.
    FVersandZone = VersandZoneVonLand(FEdLand->text().trimmed());
    Berechnen();
    ButtonPruefen();
    adjustSize();
}

// Creates and connects the widgets; values that depend on the prices are filled in by the
// constructor afterwards. The connections to Berechnen and ButtonPruefen sit mostly at the end,
// because those methods read nearly all of the fields and must not run before they exist.
void TDlgDruckAuftrag::BaueFormular()
{
    auto *haupt = new QVBoxLayout(this);
    auto *agb = new QLabel(
        QStringLiteral(
            "Der Druckauftrag wird ausschließlich zu den besonderen Geschäftsbedingungen "
            "für Druck und Bindung des Orvak Druckservice angenommen.<br>Diese können Sie im "
            "<a href=\"agb\">Internet eingesehen</a> oder als "
            "<a href=\"pdf\">PDF-Datei</a> laden."),
        this);
    agb->setObjectName(QStringLiteral("LblAGB"));
    // The two link targets are only marks: the handler compares them and opens the matching
    // document itself. The file name is joined directly to DruckServerUrl, which therefore has to
    // end with a slash.
    connect(agb, &QLabel::linkActivated, this, [](const QString &Link) {
        const QString server = OnlineSettings().DruckServerUrl;
        QDesktopServices::openUrl(
            QUrl(server
                 + (Link == QLatin1String("pdf") ? QStringLiteral("agb.pdf")
                                                 : QStringLiteral("agb.html"))));
    });
    haupt->addWidget(agb);
    FAGB = new QCheckBox(QStringLiteral("Ich habe die Geschäftsbedingungen des Orvak Druckservice "
                                        "gelesen und akzeptiere sie."),
                         this);
    FAGB->setObjectName(QStringLiteral("CbAGB"));
    haupt->addWidget(FAGB);

    auto *kunde = new QGroupBox(QStringLiteral("Auftraggeber:"), this);
    auto *grid = new QGridLayout(kunde);
    auto edit = [this](const char *Name, const QString &Prompt, int Laenge = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(Name));
        e->setPlaceholderText(Prompt);
        if (Laenge > 0)
            e->setMaxLength(Laenge);
        return e;
    };
    FEdEMail = edit("EdEMail", QStringLiteral("Geben Sie hier Ihre E-Mail-Adresse ein"));
    FAnredeBox = new QComboBox(this);
    FAnredeBox->setObjectName(QStringLiteral("CbAnrede"));
    FAnredeBox->addItems({QStringLiteral("Frau"), QStringLiteral("Herr")});
    // No entry is chosen at the start, and ButtonPruefen keeps the order disabled until one is, so
    // the salutation is a choice of the user and not a leftover default.
    FAnredeBox->setCurrentIndex(-1);
    FEdTitel = edit("EdTitel", QStringLiteral("Hier ggf. Titel eingeben"));
    FEdVorname = edit("EdVorname", QStringLiteral("Geben SIe hier Ihren Vornamen ein"));
    FEdNachname
        = edit("EdNachname", QStringLiteral("Geben Sie hier Ihren Nach-/Familiennamen ein"));
    FEdStrasse = edit("EdStrasse", QStringLiteral("Geben Sie hier Ihre Straße und Hausnummer ein"));
    FEdLand = edit("EdLand", QStringLiteral("Land"), 3);
    FEdLand->setText(QStringLiteral("D"));
    FEdLand->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\p{L}{0,3}")), FEdLand));
    FEdPLZ = edit("EdPLZ", QStringLiteral("PLZ"), 5);
    FEdPLZ->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), FEdPLZ));
    FEdOrt = edit("EdOrt", QStringLiteral("Geben Sie hier Ihren Ort ein"));
    int row = 0;
    // Puts several fields side by side in one grid row; row is captured by reference and moves on
    // with each call.
    auto zeile = [&](const QString &Caption, std::initializer_list<QWidget *> Felder) {
        grid->addWidget(new QLabel(Caption, kunde), row, 0);
        auto *box = new QHBoxLayout;
        for (QWidget *f : Felder)
            box->addWidget(f);
        grid->addLayout(box, row++, 1);
    };
    zeile(QStringLiteral("E-Mail:"), {FEdEMail});
    zeile(QStringLiteral("Anrede:"),
          {FAnredeBox, new QLabel(QStringLiteral("Titel:"), kunde), FEdTitel});
    zeile(QStringLiteral("Vorname:"), {FEdVorname});
    zeile(QStringLiteral("Nachname:"), {FEdNachname});
    zeile(QStringLiteral("Straße:"), {FEdStrasse});
    zeile(QStringLiteral("Land-PLZ Ort:"), {FEdLand, FEdPLZ, FEdOrt});
    FEdLand->setMaximumWidth(48);
    FEdPLZ->setMaximumWidth(64);
    haupt->addWidget(kunde);

    FGutschein = new QGroupBox(QStringLiteral("Gutschein-Code:"), this);
    FGutschein->setObjectName(QStringLiteral("GbGutschein"));
    FGutschein->setCheckable(true);
    auto *gv = new QVBoxLayout(FGutschein);
    gv->addWidget(new QLabel(
        QStringLiteral("Wenn Sie einen entsprechenden Gutschein-Code für den Druck eines Kalender\n"
                       "haben, so können Sie diesen einlösen, in dem Sie diesen in die folgenden\n"
                       "Felder eintragen:"),
        FGutschein));
    auto *codes = new QHBoxLayout;
    FGutscheinPrefix = new QLabel(FGutschein);
    FGutscheinPrefix->setObjectName(QStringLiteral("LblGutscheinPrefix"));
    codes->addWidget(FGutscheinPrefix);
    // Each handler captures its own i by value, so GutscheinGeaendert knows which field changed.
    // It hangs on textChanged, which also reports changes made by code, and for this reason
    // GutscheinPruefen blocks the signals while it clears the fields.
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            codes->addWidget(new QLabel(QStringLiteral("-"), FGutschein));
        FCode[size_t(i)]
            = edit(QStringLiteral("EdCode%1").arg(i + 1).toLatin1().constData(), QString(), 4);
        FCode[size_t(i)]->setMaximumWidth(56);
        Filter(FCode[size_t(i)], GutscheinZeichen);
        connect(FCode[size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { GutscheinGeaendert(i); });
        codes->addWidget(FCode[size_t(i)]);
    }
    codes->addStretch();
    gv->addLayout(codes);
    haupt->addWidget(FGutschein);
    for (QLineEdit *e : {FEdVorname, FEdNachname, FEdStrasse, FEdEMail})
        Filter(e, OhneVerbotene);

    auto *kosten = new QGroupBox(QStringLiteral("Auftrag und Kosten:"), this);
    auto *kg = new QGridLayout(kosten);
    auto *format = new QLabel(KalenderFormatName(FDaten.Format), kosten);
    format->setObjectName(QStringLiteral("LblFormat"));
    kg->addWidget(format, 0, 0);
    kg->addWidget(new QLabel(QStringLiteral("×"), kosten), 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Auflage:"), kosten), 0, 2);
    FAuflageBox = new QSpinBox(kosten);
    FAuflageBox->setObjectName(QStringLiteral("SeAuflage"));
    FAuflageBox->setMinimum(1);
    kg->addWidget(FAuflageBox, 0, 3);
    // Returns the caption together with the value, because Berechnen changes the caption of the
    // shipping row as well; the other rows use only the value.
    auto betrag = [&](int Row, const QString &Caption, const char *Name) {
        auto *caption = new QLabel(Caption, kosten);
        kg->addWidget(caption, Row, 0, 1, 3);
        auto *value = new QLabel(kosten);
        value->setObjectName(QLatin1String(Name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kg->addWidget(value, Row, 3);
        return std::make_pair(caption, value);
    };
    auto *seiten = betrag(1, QStringLiteral("Kalender:"), "LblSeiten").second;
    seiten->setText(QStringLiteral("%1 Seiten").arg(FSeiten));
    FLblEPreis = betrag(2, QStringLiteral("E-Preis:"), "LblEPreis").second;
    FLblGesamt = betrag(3, QStringLiteral("Gesamt:"), "LblGesamt").second;
    std::tie(FLblVersandText, FLblVersand)
        = betrag(4, QStringLiteral("Versandkosten:"), "LblVersand");
    FLblVersandText->setObjectName(QStringLiteral("LblVersandText"));
    FLblBetrag = betrag(5, QStringLiteral("Gesamtbetrag (inkl. MWSt):"), "LblBetrag").second;

    auto *zahlung = new QGroupBox(QStringLiteral("Zahlungsart:"), this);
    auto *zv = new QVBoxLayout(zahlung);
    FZahlung = new QButtonGroup(this);
    FRbBank = new QRadioButton(QStringLiteral("Überweisung auf Bank-Konto"), zahlung);
    FRbBank->setObjectName(QStringLiteral("RbBank"));
    FRbBank->setChecked(true);
    FRbUeberPayPal = new QRadioButton(QStringLiteral("Überweisung auf PayPal-Konto"), zahlung);
    FRbUeberPayPal->setObjectName(QStringLiteral("RbUeberPayPal"));
    FRbPayPal = new QRadioButton(QStringLiteral("Betrag über Ihr PayPal  angefordert"), zahlung);
    FRbPayPal->setObjectName(QStringLiteral("RbPayPal"));
    for (QRadioButton *rb : {FRbBank, FRbUeberPayPal, FRbPayPal}) {
        FZahlung->addButton(rb);
        zv->addWidget(rb);
    }
    auto *pp = new QHBoxLayout;
    pp->addWidget(new QLabel(QStringLiteral("Ihr PayPal-Konto:"), zahlung));
    FEdPayPal = edit("EdPayPal", QString());
    FEdPayPal->setEnabled(false);
    Filter(FEdPayPal, OhneVerbotene);
    pp->addWidget(FEdPayPal);
    zv->addLayout(pp);
    zv->addWidget(new QLabel(
        QStringLiteral("(Die notwendigen Kontodaten erhalten Sie mit der Bestätigungsmail.)"),
        zahlung));
    auto *gilt = new QLabel(QStringLiteral("Der Druckauftrag gilt erst nach Gutschrift des "
                                           "Gesamtbetrages bzw.\nder Zahlungsbestätigung durch "
                                           "PayPal als angenomen."),
                            zahlung);
    gilt->setObjectName(QStringLiteral("LblZahlungHinweis"));
    zv->addWidget(gilt);
    zv->addStretch();
    auto *spalten = new QHBoxLayout;
    spalten->addWidget(kosten);
    spalten->addWidget(zahlung);
    haupt->addLayout(spalten);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    FBtnAuftrag = new QPushButton(QStringLiteral("Auftrag erteilen"), this);
    FBtnAuftrag->setObjectName(QStringLiteral("BtnAuftrag"));
    FBtnAbbrechen = new QPushButton(QStringLiteral("Vorgang abbrechen"), this);
    FBtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    auto *hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("BtnHilfe"));
    // In a QDialog the Enter key presses an auto-default button, so without this an Enter in a
    // text field could place the order.
    for (QPushButton *b : {FBtnAuftrag, FBtnAbbrechen, hilfe}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);
    // Wrapped notes need their full height; the window never shrinks below what it holds.
    haupt->setSizeConstraint(QLayout::SetMinimumSize);
    kosten->setMinimumWidth(360);
    setMinimumWidth(820);

    connect(FBtnAuftrag, &QPushButton::clicked, this, &TDlgDruckAuftrag::AuftragErteilen);
    connect(FBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { DisplayHelpByContext(257); });
    connect(FAuflageBox, &QSpinBox::valueChanged, this, [this] {
        Berechnen();
        ButtonPruefen();
    });
    connect(FGutschein, &QGroupBox::clicked, this, [this] {
        Berechnen();
        ButtonPruefen();
        if (FGutschein->isChecked())
            FCode[0]->setFocus();
    });
    for (QLineEdit *e : {FEdVorname, FEdNachname, FEdStrasse, FEdPLZ, FEdOrt})
        connect(e, &QLineEdit::textChanged, this, &TDlgDruckAuftrag::ButtonPruefen);
    connect(FAnredeBox, &QComboBox::currentIndexChanged, this, &TDlgDruckAuftrag::ButtonPruefen);
    connect(FEdPayPal, &QLineEdit::editingFinished, this, &TDlgDruckAuftrag::ButtonPruefen);
    connect(FAGB, &QCheckBox::clicked, this, &TDlgDruckAuftrag::ButtonPruefen);
    connect(FZahlung, &QButtonGroup::buttonClicked, this, [this] {
        FEdPayPal->setEnabled(FRbPayPal->isChecked());
        ButtonPruefen();
    });
    connect(FEdLand, &QLineEdit::editingFinished, this, [this] {
        // Leaving towards "Vorgang abbrechen" asks nothing.
        if (QApplication::focusWidget() != FBtnAbbrechen)
            LandAuswerten();
    });
}

void TDlgDruckAuftrag::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Only the first showing counts. The queued call runs after this event is handled, so a
    // message about the country opens over a window that is already on show.
    if (!FAktiviert) {
        FAktiviert = true;
        QMetaObject::invokeMethod(this, &TDlgDruckAuftrag::LandAuswerten, Qt::QueuedConnection);
    }
}

// Works the zone into the sums before it shows the message, so the order button is already
// disabled while the message is open. The focus then goes back to the country, and leaving the
// field again brings the check again.
void TDlgDruckAuftrag::LandAuswerten()
{
    const QString land = FEdLand->text().trimmed();
    FVersandZone = VersandZoneVonLand(land);
    Berechnen();
    ButtonPruefen();
    if (FVersandZone == vzSonstiges) {
        MsgFalschesLand().ExecuteParams({land});
        FEdLand->setFocus();
    }
}

// Derives the sums from the widgets and leaves them in members that Bestellung sends later. An
// accepted voucher pays for one copy: 3 copies at 10.50 make FAnzahl 2 and FGPreis 21.00, and a
// single copy costs 0. The shipping cost is still looked up for all 3 copies, as all of them are
// sent.
void TDlgDruckAuftrag::Berechnen()
{
    FAuflage = FAuflageBox->value();
    const bool gutschein = FGutschein->isChecked() && FGutscheinOK;
    FAnzahl = FAuflage - (gutschein ? 1 : 0);
    const TDruckPreise &preise = FKosten.Preise(FFormat);
    FVersand = Versandkosten(preise, FVersandZone, FFormat, FSeiten, FAuflage);
    FGPreis = FAnzahl * FEPreis;
    FBetrag = FGPreis;
    FLblGesamt->setText(Euro(FGPreis));
    // A shipment past the last weight class has no price: the order stays disabled, and the user
    // learns why once each time the copies cross the limit.
    const bool zuSchwer
        = FVersandZone != vzSonstiges && DruckGewicht(FFormat, FSeiten, FAuflage) > GewichtMax;
    if (zuSchwer && !FZuSchwer && isVisible())
        MsgZuSchwer().Execute();
    FZuSchwer = zuSchwer;
    // A negative cost means that there is no price for this shipment. The labels are emptied, and
    // FVersand stays negative, which is how ButtonPruefen learns to keep the order disabled.
    if (FVersand < 0) {
        FLblVersandText->setText(QStringLiteral("Versandkosten:"));
        FLblVersand->clear();
        FLblBetrag->clear();
        return;
    }
    if (gutschein) {
        FVersand -= GutscheinVersandAnteil(preise, FVersandZone);
        FLblVersandText->setText(FVersand <= 0
                                     ? QStringLiteral("Versandkosten:")
                                     : QStringLiteral("Versandkosten (abzgl. Gutscheinanteil):"));
    } else {
        // Without a voucher the total is the sum of both: 3 copies at 10.50 plus 4.90 for shipping
        // make 36.40.
        FLblVersandText->setText(QStringLiteral("Versandkosten:"));
        FBetrag = FGPreis + FVersand;
    }
    FLblVersand->setText(Euro(FVersand));
    FLblBetrag->setText(Euro(FBetrag));
}

// Sets the button from the current state alone, so it can be called at any time and as often as
// needed. The address in the e-mail field is not tested here, because AuftragAusfuehren does so
// with a message of its own; the PayPal account has to look like an address already.
// FAuftragLaeuft is part of the condition so that no field change can enable the button during a
// running order.
void TDlgDruckAuftrag::ButtonPruefen()
{
    auto gefuellt = [](const QLineEdit *e) {
        return !e->text().trimmed().isEmpty();
    };
    const bool an = !FAuftragLaeuft && FAGB->isChecked() && FAnredeBox->currentIndex() >= 0
        && FVersandZone != vzSonstiges && FVersand >= 0 && !FFormat.isEmpty()
        && gefuellt(FEdVorname) && gefuellt(FEdNachname) && gefuellt(FEdStrasse) && gefuellt(FEdPLZ)
        && gefuellt(FEdOrt) && (!FRbPayPal->isChecked() || EMailForm(FEdPayPal->text()));
    FBtnAuftrag->setEnabled(an);
}

// Checks the code before it moves the focus. If the code was already redeemed, GutscheinPruefen
// has emptied the fields, the length test then ends the method, and the focus stays in the first
// field. Otherwise a full field passes the focus to the next one, and a full last field with an
// accepted code passes it to the order button or, while that is disabled, to the box for the
// terms.
void TDlgDruckAuftrag::GutscheinGeaendert(int Feld)
{
    GutscheinPruefen();
    if (FCode[size_t(Feld)]->text().size() < 4)
        return;
    if (Feld < 4) {
        FCode[size_t(Feld + 1)]->setFocus();
    } else if (FGutscheinOK) {
        if (FBtnAuftrag->isEnabled())
            FBtnAuftrag->setFocus();
        else
            FAGB->setFocus();
    }
}

// Any change makes the earlier result void, so FGutscheinOK falls to false first, and the server
// is asked only when all five fields hold four characters. If CheckGutschein returns false, the
// flag stays false and the fields keep their text.
void TDlgDruckAuftrag::GutscheinPruefen()
{
    FGutscheinOK = false;
    bool voll = true;
    for (const QLineEdit *e : FCode)
        voll = voll && e->text().size() == 4;
    if (voll) {
        FGutscheinCode.clear();
        for (int i = 0; i < 4; ++i)
            FGutscheinCode += FCode[size_t(i)]->text();
        QString params = AddParam(QString(), VERSTECKT("KDNR"), FKndNr);
        params = AddIntParam(params, VERSTECKT("PRODU"), 5);
        params = AddParam(params, VERSTECKT("FORMA"), FFormat);
        params = AddParam(params, VERSTECKT("GUTSCHEIN"), FGutscheinCode);
        if (FClient.CheckGutschein(params)) {
            const TDateTime eingeloest = FClient.AnswerAsDateTime(VERSTECKT("EINGELOES"));
            QPalette palette = FCode[0]->palette();
            if (eingeloest <= 0) {
                FGutscheinOK = true;
                for (QLineEdit *e : FCode)
                    e->setPalette(QPalette());
            } else {
                palette.setColor(QPalette::Text, QColor(255, 128, 0));
                for (QLineEdit *e : FCode)
                    e->setPalette(palette);
                MsgCodeEingeloest().ExecuteParams(
                    {QLocale().toString(DateTimeToDate(eingeloest), QStringLiteral("dd.MM.yyyy"))});
                // Clearing emits textChanged, which would run GutscheinGeaendert and this method
                // again for each field; the blocker prevents that.
                for (QLineEdit *e : FCode) {
                    const QSignalBlocker still(e);
                    e->clear();
                }
                FCode[0]->setFocus();
            }
        }
    }
    // Needed on every path, because a voucher that has just become void has to raise the sums
    // again.
    Berechnen();
    ButtonPruefen();
}

// Puts the order together from members, not from the fields, apart from the voucher box, the
// payment choice and the PayPal account. AuftragAusfuehren has to fill FAuftragsNr, the name, the
// postal address and FEMail beforehand, and Berechnen the sums.
QString TDlgDruckAuftrag::Bestellung(const QString &Datum, const QString &Datei) const
{
    const bool gutschein = FGutschein->isChecked() && FGutscheinOK;
    const QString zahlart = FRbUeberPayPal->isChecked() ? QStringLiteral("ÜP")
        : FRbPayPal->isChecked()                        ? QStringLiteral("PP")
                                                        : QStringLiteral("VK");
    QString p = AddParam(QString(), VERSTECKT("DATU"), Datum);
    p = AddParam(p, VERSTECKT("AUFTRAGNR"), FAuftragsNr);
    p = AddParam(p, VERSTECKT("KDNR"), FKndNr);
    p = AddParam(p, VERSTECKT("ANRED"), FAnrede);
    // Wert is applied to free text, also where the form has no input filter, as for title and
    // town. The generated order number, the numeric values and the cleaned file name cannot hold
    // the separators.
    p = AddParam(p, VERSTECKT("TITL"), Wert(FTitel));
    p = AddParam(p, VERSTECKT("VNAM"), Wert(FVName));
    p = AddParam(p, VERSTECKT("NNAM"), Wert(FNName));
    p = AddParam(p, VERSTECKT("STRASS"), Wert(FStrasse));
    p = AddParam(p, VERSTECKT("LND"), Wert(FLand));
    p = AddParam(p, VERSTECKT("PL"), Wert(FPLZ));
    p = AddParam(p, VERSTECKT("OR"), Wert(FOrt));
    p = AddParam(p, VERSTECKT("MAIL"), Wert(FEMail));
    p = AddParam(p, VERSTECKT("DATEINAM"), Datei);
    p = AddParam(p, VERSTECKT("LAYOUTNAM"), Wert(FDaten.LayoutName));
    p = AddParam(p, VERSTECKT("FORMATN"), KalenderFormatName(FDaten.Format));
    p = AddIntParam(p, VERSTECKT("AUFLAG"), FAuflage);
    p = AddIntParam(p, VERSTECKT("SEITN"), FSeiten);
    p = AddFloatParam(p, VERSTECKT("EPREI"), true, FEPreis);
    p = AddFloatParam(p, VERSTECKT("GPREI"), true, FGPreis);
    p = AddFloatParam(p, VERSTECKT("VERSAN"), true, gutschein ? 0.0 : FVersand);
    p = AddFloatParam(p, VERSTECKT("BETRG"), true, FBetrag);
    p = AddParam(p, VERSTECKT("ZAHLAR"), zahlart);
    p = AddParam(p, VERSTECKT("PAYPALKONT"), Wert(FEdPayPal->text().trimmed()));
    p = AddParam(p, VERSTECKT("GUTSCHEI"), gutschein ? FGutscheinCode : QStringLiteral("-"));
    return p;
}

// Escape, the close box and the cancel button have no effect while an order runs, since closing
// the form then would leave the upload going on without it. During the upload its own window
// offers the way out.
void TDlgDruckAuftrag::reject()
{
    if (!FAuftragLaeuft)
        QDialog::reject();
}

void TDlgDruckAuftrag::AuftragErteilen()
{
    // The status and upload windows let events through: a second press must not start a second
    // upload and order beside the first.
    if (FAuftragLaeuft)
        return;
    FAuftragLaeuft = true;
    ButtonPruefen();
    FBtnAbbrechen->setEnabled(false);
    // Runs on every way out, after an exception too. The flag has to fall before ButtonPruefen,
    // which would otherwise leave the button disabled.
    const auto fertig = qScopeGuard([this] {
        FAuftragLaeuft = false;
        FBtnAbbrechen->setEnabled(true);
        ButtonPruefen();
    });
    AuftragAusfuehren();
}

// Goes from the cheap checks to the steps with an effect: address, confirmation, print file,
// upload, order, voucher. A step that fails returns at once, the form stays open with its entries,
// and a new attempt starts from the top with a new order number.
void TDlgDruckAuftrag::AuftragAusfuehren()
{
    if (FRbPayPal->isChecked()) {
        FEMail = FEdPayPal->text().trimmed();
    } else {
        FEMail = FEdEMail->text().trimmed();
        if (!EMailForm(FEMail)) {
            MsgEMailAdr().Execute();
            FEdEMail->setFocus();
            return;
        }
    }
    if (DlgAuftrag().ExecuteParams({FEMail}) != 1)
        return;
    // The entries are copied once after the confirmation, so that the file name and the order use
    // the same values even though the upload lets events through.
    FAnrede = FAnredeBox->currentText() == QLatin1String("Frau") ? QStringLiteral("F")
                                                                 : QStringLiteral("H");
    FTitel = FEdTitel->text().trimmed();
    FVName = FEdVorname->text().trimmed();
    FNName = FEdNachname->text().trimmed();
    FStrasse = FEdStrasse->text().trimmed();
    FLand = FEdLand->text().trimmed();
    FPLZ = FEdPLZ->text().trimmed();
    FOrt = FEdOrt->text().trimmed();
    FAuftragsNr = NeueAuftragsNr();
    const QString datei = ServerDateiName(FAuftragsNr, FVName, FNName);

    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Druckdatei erzeugen ..."), true);
    // The file is built in memory, because the upload works on a byte array; it therefore has to
    // fit there as a whole.
    QBuffer druckdatei;
    druckdatei.open(QIODevice::ReadWrite);
    // No registered producer counts as a failure, the same as one that returns false or writes
    // nothing. The last case matters, since an empty upload would succeed without sending a byte.
    const bool erzeugt = FDaten.DruckDatei && FDaten.DruckDatei(druckdatei);
    if (FrmStatus)
        FrmStatus->hide();
    if (!erzeugt || druckdatei.data().isEmpty()) {
        MsgDruckdateiFehler().Execute();
        return;
    }
    // Failure and cancel have already been dealt with by the upload window, including the message
    // and the request to delete the server's file, so nothing more is said here.
    if (!TDlgHTTPUpload::Execute(FClient, druckdatei.data(), datei, this))
        return;

    // Read once and after the upload, which may last past midnight, so the order and the redeemed
    // voucher carry the same day.
    const QDate heute = TClock::Today();
    FParameter = Bestellung(QLocale().toString(heute, QLocale::ShortFormat), datei);
    if (!FClient.SendBestellung(FParameter))
        return;
    // The voucher is used up only after SendBestellung succeeded; an order that fails before this
    // point leaves it for the next attempt.
    if (FGutschein->isChecked() && FGutscheinOK) {
        QString params = AddParam(QString(), VERSTECKT("KDNR"), FKndNr);
        params = AddIntParam(params, VERSTECKT("PRODU"), 5);
        params = AddParam(params, VERSTECKT("FORMA"), FFormat);
        params = AddParam(params, VERSTECKT("GUTSCHEIN"), FGutscheinCode);
        params = AddParam(params, VERSTECKT("DATUMEINL"),
                          DateToServerStr(heute.year(), heute.month(), heute.day()));
        FClient.DeleteGutschein(params);
    }
    // One copy with an accepted voucher gives an FBetrag of 0, and the message then speaks of
    // printing soon instead of payment.
    if (FBetrag <= 0)
        MsgAuftragOK().ExecuteParams(
            {FEMail, QStringLiteral("Der Druckauftrag wird in Kürze ausgeführt."), QString()});
    else
        MsgAuftragOK().ExecuteParams(
            {FEMail,
             QStringLiteral("In dieser Mail stehen auch die notwendigen Informationen zur "
                            "Zahlung."),
             QStringLiteral("Der Druckauftrag wird erst nach Eingang der Zahlung ausgeführt.")});
    accept();
}

bool TDlgDruckAuftrag::Execute(const TDruckAuftragDaten &Daten, QWidget *Parent)
{
    if (FrmStatus)
        FrmStatus->ShowStatus(
            QStringLiteral(
                "Die aktuellen Preise werden aus dem Internet geladen. Bitte warten ..."),
            true);
    const bool geladen = DruckKosten().Laden();
    if (FrmStatus)
        FrmStatus->hide();
    // Without prices the form could not calculate anything, so it is not opened at all.
    if (!geladen) {
        MsgKeinInternet().Execute();
        return false;
    }
    TDlgDruckAuftrag dialog(DruckKosten(), DruckAuftragClient(), Daten, Parent);
    return dialog.exec() == QDialog::Accepted;
}

void RegisterDruckAuftrag()
{
    // The entry returns false when there is no calendar and otherwise passes on whether an order
    // was placed. DruckAuftragDaten does not set the layout's name, so it is added here from the
    // call.
    SetzeEinstieg(QStringLiteral("TDlgDruckAuftrag"), [](TEinstiegsAufruf &Aufruf) {
        if (!Aufruf.Kalender)
            return false;
        TDruckAuftragDaten daten = DruckAuftragDaten(*Aufruf.Kalender);
        daten.LayoutName = Aufruf.LayoutName;
        return TDlgDruckAuftrag::Execute(daten, Aufruf.Parent);
    });
}

} // namespace opv
