#include "output/BereichLayoutDlg.h"

#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/EditorState.h"
#include "document/LayoutBasis.h"
#include "editing/UndoRedoStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Schrift.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

constexpr int32_t BlHoeheMitAlleSeiten = 477;
constexpr int32_t BlHoeheOhneAlleSeiten = 454;

TFloatInput *BlRand(QWidget *Parent, const char *Name)
{
    auto *Input = new TFloatInput(Parent);
    Input->setObjectName(QString::fromLatin1(Name));
    Input->SetPrecision(1);
    Input->SetMin(0.0);
    Input->SetMax(30.0);
    Input->SetIncrement(1.0);
    Input->setFixedSize(90, 22);
    return Input;
}

float BlZehntel(double MM)
{
    return float(std::nearbyint(MM * 10.0));
}

} // namespace

std::function<int(TDlgBereichLayout &Dialog)> TDlgBereichLayout::ShowModalHook;

TDlgBereichLayout::TDlgBereichLayout(QWidget *Parent)
    : QDialog(Parent)
    , MsgRangeError(this)
{
    setObjectName(QStringLiteral("DlgBereichLayout"));
    setProperty("HelpContext", 142);
    MsgRangeError.Title = QStringLiteral("Fehlerhafter Wert!");
    MsgRangeError.DialogType = mtError;
    MsgRangeError.Info = {QStringLiteral("Der eingegebene Wert muss"),
                          QStringLiteral("zwischen %s und %s liegen!")};
    BaueFormular();
}

TDlgBereichLayout::~TDlgBereichLayout() = default;

void TDlgBereichLayout::BaueFormular()
{
    auto *Haupt = new QVBoxLayout(this);

    GBRaender = new QGroupBox(QStringLiteral(" Ränder: "), this);
    GBRaender->setObjectName(QStringLiteral("GBRaender"));
    auto *G = new QGridLayout(GBRaender);
    FIRandLinks = BlRand(GBRaender, "FIRandLinks");
    FIRandRechts = BlRand(GBRaender, "FIRandRechts");
    FIRandOben = BlRand(GBRaender, "FIRandOben");
    FIRandUnten = BlRand(GBRaender, "FIRandUnten");
    G->addWidget(new QLabel(QStringLiteral("Links:"), GBRaender), 0, 0);
    G->addWidget(FIRandLinks, 0, 1);
    G->addWidget(new QLabel(QStringLiteral("Rechts:"), GBRaender), 0, 2);
    G->addWidget(FIRandRechts, 0, 3);
    G->addWidget(new QLabel(QStringLiteral("Oben:"), GBRaender), 1, 0);
    G->addWidget(FIRandOben, 1, 1);
    G->addWidget(new QLabel(QStringLiteral("Unten:"), GBRaender), 1, 2);
    G->addWidget(FIRandUnten, 1, 3);
    for (TFloatInput *Input : {FIRandLinks, FIRandRechts, FIRandOben, FIRandUnten})
        Input->OnRangeError
            = [this](QObject *, const QString &Min, const QString &Max, const QString &) {
                  MsgRangeError.ExecuteParams({Min, Max});
              };
    Haupt->addWidget(GBRaender);

    FraSchrift = new TFraSchrift(this);
    Haupt->addWidget(FraSchrift);
    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setObjectName(QStringLiteral("FraFuellung"));
    Haupt->addWidget(FraFuellung);

    CBAlleSeiten = new QCheckBox(
        QStringLiteral("Alle Angaben auch auf die anderen Seiten übertragen."), this);
    CBAlleSeiten->setObjectName(QStringLiteral("CBAlleSeiten"));
    Haupt->addWidget(CBAlleSeiten);
    Haupt->addStretch();

    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->SetModalResult(mrNone);
    BtnOK->SetCaption(QStringLiteral("&Übernehmen"));
    BtnOK->SetDefault(true);
    BtnOK->OnClick = [this](QObject *) {
        // A number being typed counts as entered.
        if (QWidget *Fokus = focusWidget(); Fokus && !InputCanExit(Fokus))
            return;
        done(mrYes);
    };
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetModalResult(mrNone);
    BtnCancel->SetCaption(QStringLiteral("&Verwerfen"));
    BtnCancel->OnClick = [this](QObject *) {
        done(mrNo);
    };
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->SetCaption(QStringLiteral("&Hilfe"));
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnCancel);
    Knoepfe->addWidget(BtnHilfe);
    Haupt->addLayout(Knoepfe);
    for (TFloatInput *Input : {FIRandLinks, FIRandRechts, FIRandOben, FIRandUnten})
        Input->SetCancelButton(BtnCancel);
}

bool TDlgBereichLayout::AlleSeiten() const
{
    return !CBAlleSeiten->isHidden() && CBAlleSeiten->isChecked();
}

bool TDlgBereichLayout::Execute(TLayoutBereich *Bereich,
                                bool ZeigeAlleSeiten,
                                const TSetBereichLayout &OnSetBereichLayout)
{
    if (!Bereich)
        return false;
    CBAlleSeiten->setVisible(ZeigeAlleSeiten);
    CBAlleSeiten->setChecked(false);
    resize(width(), ZeigeAlleSeiten ? BlHoeheMitAlleSeiten : BlHoeheOhneAlleSeiten);
    FBereich = Bereich;
    setWindowIcon(Bereich->GetDlgIcon());

    // The frames work on copies: nothing reaches the area unless the user takes it over.
    FFuellung = Bereich->Fuellung() ? Bereich->Fuellung()->Clone() : nullptr;
    FSchrift = std::make_unique<TFontInfo>(Bereich->FontInfo());
    FElternSchrift = std::make_unique<TFontInfo>();
    FElternSchrift->Assign(Bereich->GetParentFontInfo());

    FraSchrift->SetInfos(FSchrift.get(), FElternSchrift.get(),
                         QStringLiteral("Bereichsschrift auswählen:"), QString(),
                         Bereich->FUseParentFont);
    if (OnSetBereichLayout) {
        FraSchrift->RBFontParent->setText(QStringLiteral("wie Bereich"));
        FraSchrift->BtnBereich->setText(QStringLiteral("Übernehme Bereichsschrift"));
        OnSetBereichLayout(*this, Bereich);
    } else {
        setWindowTitle(QStringLiteral("Eigenschaften: ") + Bereich->FName);
        FraSchrift->RBFontParent->setText(QStringLiteral("wie Blatt"));
        FraSchrift->BtnBereich->setText(QStringLiteral("Übernehme Blattschrift"));
    }
    FIRandLinks->SetValue(Bereich->FRndLinks / 10.0);
    FIRandRechts->SetValue(Bereich->FRndRechts / 10.0);
    FIRandOben->SetValue(Bereich->FRndOben / 10.0);
    FIRandUnten->SetValue(Bereich->FRndUnten / 10.0);
    FraFuellung->SetFillInfo(FFuellung.get(), true, Bereich);
    FraFuellung->CPFuellung->SetCaption(QStringLiteral(" Hintergrund-Füllung: "));

    const int Ergebnis = ShowModalHook ? ShowModalHook(*this) : exec();
    bool Uebernommen = false;
    if (Ergebnis == mrYes) {
        if (TUndoRedo *Undo = UndoRedo())
            Undo->AddUndoRegion(Bereich, true);
        Bereich->FRndLinks = BlZehntel(FIRandLinks->Value());
        Bereich->FRndRechts = BlZehntel(FIRandRechts->Value());
        Bereich->FRndOben = BlZehntel(FIRandOben->Value());
        Bereich->FRndUnten = BlZehntel(FIRandUnten->Value());
        FraFuellung->GetFillInfo(*Bereich);
        Bereich->SetFontInfo(*FSchrift);
        Bereich->FUseParentFont = FraSchrift->AktUseParentFont();
        Bereich->Changed();
        SetLayoutGeaendert(true);
        Uebernommen = true;
    }
    // The frames let go of the copies before they end.
    FraFuellung->SetFillInfo(nullptr, true, nullptr);
    FraSchrift->SetInfos(nullptr, nullptr, QString(), QString(), true);
    FFuellung.reset();
    return Uebernommen;
}

namespace {
std::unique_ptr<TDlgBereichLayout> &BlInstanz()
{
    static std::unique_ptr<TDlgBereichLayout> Instanz;
    return Instanz;
}
} // namespace

TDlgBereichLayout &DlgBereichLayout()
{
    if (!BlInstanz())
        BlInstanz() = std::make_unique<TDlgBereichLayout>();
    return *BlInstanz();
}

void FreeDlgBereichLayout()
{
    BlInstanz().reset();
}

} // namespace opv
