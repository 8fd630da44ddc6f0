/*
 * Lets the user enter how many clones to make, in which direction and how far apart, and hands out
 * the result in Kopien, Horizontal and Abstand. The constructor builds the controls and routes the
 * OK button to OKGedrueckt, which reads the typed texts again and closes the dialog only when both
 * are valid. The inputs report range errors themselves through OnRangeError; FBereichGemeldet
 * links the two ways so that one wrong entry is not reported twice.
 */
#include "app/KlonenDlg.h"

#include "base/Rounding.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opv {

namespace {

// These limits serve the input controls, the check on OK and the numbers in its message, so a
// change here reaches all three.
constexpr int32_t KopienMin = 1;
constexpr int32_t KopienMax = 9;
constexpr double AbstandMax = 50.0;

// The entry as typed, read the German way; false when it is no number.
bool LiesZahl(const QString &Text, double &Wert)
{
    // A comma is the decimal sign, so "2,3" gives 2.3. On a failed conversion Wert is 0, which is
    // a valid distance; callers must go by the return value.
    bool ok = false;
    Wert = QLocale(QLocale::German, QLocale::Germany).toDouble(Text.trimmed(), &ok);
    return ok;
}

} // namespace

TDlgKlonen::TDlgKlonen(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , MsgRangeError(this)
{
    setObjectName(QStringLiteral("DlgKlonen"));
    setWindowTitle(QStringLiteral("Klonen ..."));
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    // The two placeholders take the lower and the upper limit, in the order they are passed to
    // ExecuteParams.
    MsgRangeError.Info
        = {QStringLiteral("Der eingegebene Wert muss"), QStringLiteral("zwischen %s und %s liegen!")};

    auto *haupt = new QVBoxLayout(this);
    auto *kopienZeile = new QHBoxLayout();
    kopienZeile->addWidget(new QLabel(QStringLiteral("Kopien in"), this));
    IIKopien = new TIntInput(this);
    IIKopien->setObjectName(QStringLiteral("IIKopien"));
    IIKopien->SetMin(KopienMin);
    IIKopien->SetMax(KopienMax);
    IIKopien->SetValue(1);
    IIKopien->setFixedWidth(60);
    kopienZeile->addWidget(IIKopien);
    kopienZeile->addStretch(1);
    haupt->addLayout(kopienZeile);

    RBHorizontal = new QRadioButton(QStringLiteral("horizontaler Richtung"), this);
    RBHorizontal->setObjectName(QStringLiteral("RBHorizontal"));
    RBHorizontal->setChecked(true);
    RBVertikal = new QRadioButton(QStringLiteral("vertikaler Richtung"), this);
    RBVertikal->setObjectName(QStringLiteral("RBVertikal"));
    haupt->addWidget(RBHorizontal);
    haupt->addWidget(RBVertikal);
    haupt->addWidget(new QLabel(QStringLiteral("erstellen."), this));

    auto *abstandZeile = new QHBoxLayout();
    abstandZeile->addWidget(new QLabel(QStringLiteral("Dabei einen Abstand von jeweils "), this));
    FIAbstand = new TFloatInput(this);
    FIAbstand->setObjectName(QStringLiteral("FIAbstand"));
    FIAbstand->SetPrecision(1);
    FIAbstand->SetMin(0.0);
    FIAbstand->SetMax(AbstandMax);
    FIAbstand->SetIncrement(1.0);
    FIAbstand->SetValue(0.0);
    FIAbstand->setFixedWidth(70);
    abstandZeile->addWidget(FIAbstand);
    abstandZeile->addWidget(new QLabel(QStringLiteral("mm einhalten."), this));
    haupt->addLayout(abstandZeile);

    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    FIAbstand->SetCancelButton(BtnCancel);
    IIKopien->SetCancelButton(BtnCancel);
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    haupt->addLayout(knoepfe);
    // A field left with a value out of its range says so; the OK button then does not say it
    // again for the same entry.
    for (TCustomInput *feld : std::initializer_list<TCustomInput *> {IIKopien, FIAbstand}) {
        feld->OnRangeError
            = [this](QObject *, const QString &Min, const QString &Max, const QString &) {
                  MsgRangeError.ExecuteParams({Min, Max});
                  FBereichGemeldet = true;
              };
        // textEdited comes from the user's typing and not from setText, so a value set by the
        // program leaves the flag as it is.
        connect(feld->Edit(), &QLineEdit::textEdited, this, [this] { FBereichGemeldet = false; });
    }
    // The OK button checks the entries first; the dialog stays open on a wrong one.
    BtnOK->SetModalResult(mrNone);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKGedrueckt(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgKlonen::OKGedrueckt()
{
    // Whole numbers are required: "2,5" becomes 2 in the cast, differs from 2.5 and is refused.
    // The range is tested first, so a huge number does not reach the cast, where it would
    // overflow.
    double kopien = 0;
    if (!LiesZahl(IIKopien->Text(), kopien) || kopien < KopienMin || kopien > KopienMax
        || kopien != double(int32_t(kopien))) {
        if (!FBereichGemeldet)
            MsgRangeError.ExecuteParams({QString::number(KopienMin), QString::number(KopienMax)});
        // Cleared even when the message was skipped, so that the next press of OK on the same
        // entry is not silent.
        FBereichGemeldet = false;
        IIKopien->SetFocus();
        return;
    }
    double abstand = 0;
    if (!LiesZahl(FIAbstand->Text(), abstand) || abstand < 0.0 || abstand > AbstandMax) {
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        if (!FBereichGemeldet)
            MsgRangeError.ExecuteParams(
                {deutsch.toString(0.0, 'f', 1), deutsch.toString(AbstandMax, 'f', 1)});
        FBereichGemeldet = false;
        FIAbstand->SetFocus();
        return;
    }
    // The results are written after both checks have passed; cancelling or a wrong entry leaves
    // the earlier values in place.
    Kopien = int32_t(kopien);
    Horizontal = RBHorizontal->isChecked();
    // Tenths of a millimetre, cut as the entry allows one decimal only; the small addend keeps
    // 2,3 from becoming 22 through the binary fraction.
    Abstand = int32_t(Trunc(abstand * 10.0 + 1e-9));
    accept();
}

// Sets no start values: when the dialog object is used again, the controls still show the entries
// of the last time.
bool TDlgKlonen::Execute()
{
    return exec() == QDialog::Accepted;
}

} // namespace opv
