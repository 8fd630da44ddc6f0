/*
 * Builds the form that gathers the export choices and turns them into one file. The constructor
 * sets up the controls and their signals, Lade fills the appointment list, and Einstellung reads
 * the controls into a plain struct. A click on BtnExport runs ExportKlick, which asks for a file
 * name and passes it to Exportiere; there the chosen appointments and the settings become text,
 * then bytes, then the file. The form is accepted only after that write succeeded, so a failure
 * leaves it open with its choices kept.
 */
#include "dialogs/data/OPV_TextExportDlg.h"

#include "calendar/OPV_TermineEinzel.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// Fills the list in the order of TextExportWortPaare(), so a row number is also the index into
// that array: the third row is index 2. Einstellung hands on currentIndex() unchanged, so sorting
// the list or inserting a row here would pick the wrong words.
QComboBox *PaarListe(QWidget *Parent, const char *Name)
{
    auto *liste = new QComboBox(Parent);
    liste->setObjectName(QString::fromLatin1(Name));
    for (const TTextExportWortPaar &paar : TextExportWortPaare())
        liste->addItem(QString::fromUtf8(paar.Text));
    liste->setCurrentIndex(0);
    return liste;
}

} // namespace

TFrmTextExport::TFrmTextExport(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmTextExport"));
    setWindowTitle(QStringLiteral("Export der Termine in eine Textdatei ..."));
    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout();
    links->addWidget(new QLabel(
        QStringLiteral("Geben Sie an, welche Termine in die Textdatei exportiert werden sollen:"),
        this));
    FraTerminFilter = new TFraOPVTerminFilter(this);
    FraTerminFilter->LbAusgewTermine->Values({QStringLiteral("exportiert")});
    links->addWidget(FraTerminFilter, 1);
    haupt->addLayout(links, 1);

    auto *rechts = new QVBoxLayout();
    auto *gruppe
        = new QGroupBox(QStringLiteral("Folgenden Informationen werden exportiert:"), this);
    gruppe->setObjectName(QStringLiteral("GBInfos"));
    auto *raster = new QGridLayout(gruppe);
    // The start states passed to box and knopf match the defaults of TTextExportEinstellung, so an
    // untouched form yields the same settings as a default-made struct. Change both together.
    const auto box = [&](const char *name, const QString &text, bool an) {
        auto *b = new TMyCheckBox(gruppe);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setChecked(an);
        return b;
    };
    const auto knopf = [&](const char *name, const char *text, bool an) {
        auto *r = new TMyRadioButton(gruppe);
        r->setObjectName(QString::fromLatin1(name));
        r->setText(QString::fromUtf8(text));
        r->setChecked(an);
        return r;
    };
    CBText2
        = box("CBText2", QStringLiteral("Text in zwei Felder aufteilen, getrennt durch:"), false);
    EdtTrenner = new QLineEdit(QStringLiteral("/"), gruppe);
    EdtTrenner->setObjectName(QStringLiteral("EdtTrenner"));
    // At most one character, but the field may also be empty; Einstellung passes on either as it
    // is.
    EdtTrenner->setMaxLength(1);
    EdtTrenner->setFixedWidth(30);
    raster->addWidget(CBText2, 0, 0, 1, 2);
    raster->addWidget(EdtTrenner, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Beginn:"), gruppe), 1, 0);
    raster->addWidget(new QLabel(QStringLiteral("Datum und Uhrzeit"), gruppe), 1, 1);
    RBBeginn2 = knopf("RBBeginn2", "in zwei Feldern", true);
    RBBeginn1 = knopf("RBBeginn1", "in ein Feld", false);
    // Radio buttons under one parent exclude each other, so each pair needs its own group. This
    // one must be filled before RBEnde2 is created as checked, or that would uncheck RBBeginn2.
    auto *beginnGruppe = new QButtonGroup(gruppe);
    beginnGruppe->addButton(RBBeginn2);
    beginnGruppe->addButton(RBBeginn1);
    raster->addWidget(RBBeginn2, 2, 1);
    raster->addWidget(RBBeginn1, 3, 1);
    CBEnde = box("CBEnde", QStringLiteral("Ende:"), true);
    RBEnde2 = knopf("RBEnde2", "in zwei Feldern", true);
    RBEnde1 = knopf("RBEnde1", "in ein Feld", false);
    auto *endeGruppe = new QButtonGroup(gruppe);
    endeGruppe->addButton(RBEnde2);
    endeGruppe->addButton(RBEnde1);
    raster->addWidget(CBEnde, 4, 0);
    raster->addWidget(RBEnde2, 4, 1);
    raster->addWidget(RBEnde1, 5, 1);
    CBGanztaegig = box("CBGanztaegig", QStringLiteral("Ganztägig:"), true);
    CoBGanztaegig = PaarListe(gruppe, "CoBGanztaegig");
    raster->addWidget(CBGanztaegig, 6, 0);
    raster->addWidget(CoBGanztaegig, 6, 1, 1, 2);
    CBEndeOffen = box("CBEndeOffen", QStringLiteral("Ende \"offen\":"), false);
    CobEndeOffen = PaarListe(gruppe, "CobEndeOffen");
    raster->addWidget(CBEndeOffen, 7, 0);
    raster->addWidget(CobEndeOffen, 7, 1, 1, 2);
    CBFeldnamen = box("CBFeldnamen", QStringLiteral("Feldnamen in den ersten Datensatz"), true);
    raster->addWidget(CBFeldnamen, 8, 0, 1, 3);
    rechts->addWidget(gruppe);
    rechts->addStretch(1);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnExport = new QPushButton(QStringLiteral("Exportieren"), this);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnExport->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    knoepfe->addWidget(BtnExport);
    knoepfe->addWidget(BtnCancel);
    rechts->addLayout(knoepfe);
    haupt->addLayout(rechts);

    // clicked comes from the user's action and not from setChecked, so code that sets one of these
    // boxes must call Freigabe itself. CBFeldnamen is left out because no other control depends on
    // it.
    for (QCheckBox *b :
         std::initializer_list<QCheckBox *> {CBText2, CBEnde, CBGanztaegig, CBEndeOffen})
        connect(b, &QCheckBox::clicked, this, [this] { Freigabe(); });
    FraTerminFilter->OnChange = [this](QObject *) {
        BtnExport->setEnabled(!FraTerminFilter->Ausgewaehlt().empty());
    };
    connect(BtnExport, &QPushButton::clicked, this, [this] { ExportKlick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // No click has happened yet, so the start states are applied by hand: the separator field and
    // the list for the open end begin disabled.
    Freigabe();
    BtnExport->setEnabled(false);
    resize(900, 560);
}

TFrmTextExport::~TFrmTextExport() = default;

bool TFrmTextExport::Execute(TTerminGruppe *Gruppe, QWidget *Parent)
{
    TFrmTextExport form(Parent);
    form.Lade(Gruppe);
    return ZeigeDatenDialog(form) == QDialog::Accepted;
}

void TFrmTextExport::Lade(TTerminGruppe *Gruppe)
{
    FraTerminFilter->FillListBox(&ETermine(), Gruppe);
}

// Disabling a control keeps its value, so a choice returns when its box is checked again.
void TFrmTextExport::Freigabe()
{
    EdtTrenner->setEnabled(CBText2->isChecked());
    RBEnde2->setEnabled(CBEnde->isChecked());
    RBEnde1->setEnabled(CBEnde->isChecked());
    CoBGanztaegig->setEnabled(CBGanztaegig->isChecked());
    CobEndeOffen->setEnabled(CBEndeOffen->isChecked());
}

// Values of disabled controls are read too: with CBEnde unchecked, Ende is false while EndeZwei
// may still be true. The reader must test the flag first. One button of each radio pair is enough,
// as the other is its opposite.
TTextExportEinstellung TFrmTextExport::Einstellung() const
{
    TTextExportEinstellung e;
    e.TextTeilen = CBText2->isChecked();
    e.Trenner = EdtTrenner->text();
    e.BeginnZwei = RBBeginn2->isChecked();
    e.Ende = CBEnde->isChecked();
    e.EndeZwei = RBEnde2->isChecked();
    e.Ganztaegig = CBGanztaegig->isChecked();
    e.GanztaegigPaar = CoBGanztaegig->currentIndex();
    e.EndeOffen = CBEndeOffen->isChecked();
    e.EndeOffenPaar = CobEndeOffen->currentIndex();
    e.Feldnamen = CBFeldnamen->isChecked();
    return e;
}

bool TFrmTextExport::Exportiere(const QString &FileName)
{
    // Holds borrowed pointers, needed only until the text is built.
    std::vector<const TETerminInfo *> termine;
    for (const TETerminInfo *termin : FraTerminFilter->Ausgewaehlt())
        termine.push_back(termin);
    QString fehler;
    if (!TextExportSchreiben(FileName, TextExportBytes(TextExportText(termine, Einstellung())),
                             fehler)) {
        ZeigeFehler(this, fehler);
        return false;
    }
    return true;
}

void TFrmTextExport::ExportKlick()
{
    // Exportiere does not check for an empty selection itself, so it is stopped here before a file
    // name is asked for.
    if (FraTerminFilter->Ausgewaehlt().empty())
        return;
    const QString datei
        = WaehleDatei(this,
                      {QStringLiteral("Export in Textdatei speichern ..."),
                       QStringLiteral("Text-Dateien|*.txt"), QStringLiteral("txt"), true});
    // Without a name, or after a failed write whose message Exportiere has already shown, the form
    // stays open for another try.
    if (datei.isEmpty() || !Exportiere(datei))
        return;
    accept();
}

} // namespace opv
