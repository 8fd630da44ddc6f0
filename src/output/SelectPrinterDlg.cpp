/*
 * Asks the user for one of the installed printers and hands the answer to the TPrinter. Both
 * Execute overloads end in Zeige, which brings their page to the front, refills the list, runs the
 * dialog and returns the chosen name. The pages differ in their explanatory text only; the list
 * and the button are shared. The TPrinter is held by reference and has to outlive the dialog.
 */
#include "output/SelectPrinterDlg.h"

#include "controls/ImgButtons.h"
#include "graphics/OrvPrinters.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace opv {

// Empty by default, so Zeige runs exec(). While set, it stands in for exec() in every instance,
// and its return value is not used.
std::function<int(TDlgSelectPrinter &Dialog)> TDlgSelectPrinter::ShowModalHook;

TDlgSelectPrinter::TDlgSelectPrinter(TPrinter &Drucker, QWidget *parent)
    : QDialog(parent)
    , FDrucker(Drucker)
{
    setObjectName(QStringLiteral("DlgSelectPrinter"));
    setWindowTitle(QStringLiteral("Bevozugter Drucker nicht gefunden!"));
    auto *haupt = new QVBoxLayout(this);
    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));

    SeiteLayout = new QWidget(Seiten);
    SeiteLayout->setObjectName(QStringLiteral("Layout"));
    auto *layout = new QVBoxLayout(SeiteLayout);
    layout->addWidget(new QLabel(
        QStringLiteral("Der als \"Bevorzugter Drucker\" angegeben Drucker"), SeiteLayout));
    TxtDruckerName = new QLabel(SeiteLayout);
    TxtDruckerName->setObjectName(QStringLiteral("TxtDruckerName"));
    // A printer's name is shown as it is, never read as markup.
    TxtDruckerName->setTextFormat(Qt::PlainText);
    layout->addWidget(TxtDruckerName);
    layout->addWidget(new QLabel(QStringLiteral("konnte nicht gefunden werden!"), SeiteLayout));
    layout->addWidget(
        new QLabel(QStringLiteral("Statt dessen wird folgender Drucker verwendet:"), SeiteLayout));
    Seiten->addWidget(SeiteLayout);

    SeiteVorlage = new QWidget(Seiten);
    SeiteVorlage->setObjectName(QStringLiteral("Vorlage"));
    auto *vorlage = new QVBoxLayout(SeiteVorlage);
    vorlage->addWidget(new QLabel(QStringLiteral("Bitte geben Sie den Drucker an, auf den "
                                                 "standardmäßig der fertige Kalender ausgegeben "
                                                 "werden soll."),
                                  SeiteVorlage));
    vorlage->addWidget(new QLabel(QStringLiteral("Diese Angabe kann jeder Zeit unter "
                                                 "\"Layout/Kompletter Kalender\" geändert werden."),
                                  SeiteVorlage));
    Seiten->addWidget(SeiteVorlage);
    haupt->addWidget(Seiten);

    // Sits below the stack rather than on a page, so the same list serves whichever page is shown.
    CBDrucker = new QComboBox(this);
    CBDrucker->setObjectName(QStringLiteral("CBDrucker"));
    haupt->addWidget(CBDrucker);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto *ok = new TImgButton(this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->SetKind(bkOK);
    knoepfe->addWidget(ok);
    haupt->addLayout(knoepfe);
}

QString TDlgSelectPrinter::Execute()
{
    return Zeige(SeiteVorlage);
}

QString TDlgSelectPrinter::Execute(const QString &FehlenderDrucker)
{
    TxtDruckerName->setText(QLatin1Char('"') + FehlenderDrucker + QLatin1Char('"'));
    return Zeige(SeiteLayout);
}

QString TDlgSelectPrinter::Zeige(QWidget *Seite)
{
    Seiten->setCurrentWidget(Seite);
    QStringList namen;
    const TStrings &drucker = FDrucker.Printers();
    for (int32_t i = 0; i < drucker.Count(); ++i)
        namen.append(drucker.Strings(i));
    // Sorting breaks the match with the indexes in Printers(), so the current printer is looked up
    // by name afterwards. With "Zebra" and "alpha" installed and Zebra current, the sorted list is
    // "alpha", "Zebra" and index 1 is selected.
    namen.sort(Qt::CaseInsensitive);
    CBDrucker->clear();
    CBDrucker->addItems(namen);
    if (drucker.Count() > 0)
        CBDrucker->setCurrentIndex(namen.indexOf(FDrucker.PrinterName()));
    if (ShowModalHook)
        ShowModalHook(*this);
    else
        exec();
    // The result of exec() is not looked at: the entry selected at closing counts, however the
    // dialog was closed. The name is returned even when PrinterFound turns it down and the
    // TPrinter is left alone.
    const QString gewaehlt = CBDrucker->currentText();
    if (FDrucker.PrinterFound(gewaehlt))
        FDrucker.SetPrinterName(gewaehlt);
    return gewaehlt;
}

} // namespace opv
