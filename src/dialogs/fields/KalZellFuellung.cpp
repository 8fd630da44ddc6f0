/*
 * Builds the controls that choose how a cell is filled and writes each edit straight into the
 * bound fill. The constructor creates the radio buttons, boxes and previews and wires their
 * handlers; SetFuellung later binds a fill and loads its values. Handlers reach the fill through
 * FFuellung or Fill when they run, so rebinding needs no new connections. User edits end in
 * Changed, which tells the owner, while FUpdating or a null fill stops the writing. UpdateEnabled
 * and UpdateTage derive what is usable from the check panel, the chosen radio button and the day
 * boxes.
 */
#include "dialogs/fields/KalZellFuellung.h"

#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/FuellVorschau.h"
#include "document/KalZellTeile.h"
#include "shapes/Fuellungen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace opv {

namespace {

// Asked anew at each use instead of being kept, because the answer decides whether the edit
// buttons may be enabled at all.
const TDlgFuellungExecute &StandardEditor()
{
    return TFraFuellung3::StandardDlgFuellungExecute();
}

// A panel with the fill's preview and the button that edits it.
TFuellVorschau *
FuellPanel(QWidget *Parent, const QString &Suffix, QWidget *&Vorschau, TImgSpeedBtn *&Button)
{
    // The panel brings its own preview and button; the reference parameters only hand out pointers
    // to them.
    auto *panel = new TFuellVorschau(Parent, Suffix);
    Vorschau = panel->PBVorschau;
    Vorschau->setMinimumSize(80, 24);
    Button = panel->BtnFuellung;
    return panel;
}

} // namespace

TKalZellFuellung::TKalZellFuellung(TOrvCheckPanel *Panel, const TKalZellFuellungNamen &Namen)
    : QObject(Panel)
    , FPanel(Panel)
{
    const QString &p = Namen.Prefix;
    auto *spalte = new QVBoxLayout(Panel);
    spalte->setContentsMargins(8, 22, 8, 8);
    spalte->setSpacing(3);
    // Suits buttons that take a whole row; RBImmer shares its row with a preview and is built
    // separately. All three get Panel as parent, which is what makes Qt treat them as one
    // exclusive group.
    auto radio = [&](const QString &Name, const QString &Caption) {
        auto *rb = new TMyRadioButton(Panel);
        rb->setObjectName(Name);
        rb->setText(Caption);
        spalte->addWidget(rb);
        return rb;
    };
    RBWieTagesfeld
        = radio(QStringLiteral("RB%1WieTagesfeld").arg(p), QStringLiteral("... wie Tagesfeld"));
    auto *immer = new QHBoxLayout;
    RBImmer = new TMyRadioButton(Panel);
    RBImmer->setObjectName(QStringLiteral("RB%1Immer").arg(p));
    RBImmer->setText(Namen.ImmerCaption);
    PnFuellung = FuellPanel(Panel, p + QStringLiteral("Fuellung"), PBFuellung, BtnFuellung);
    immer->addWidget(RBImmer);
    immer->addWidget(PnFuellung, 1);
    spalte->addLayout(immer);
    RBWieAngegeben
        = radio(QStringLiteral("RB%1WieAngegeben").arg(p), QStringLiteral("... wie angegeben:"));
    GBWieAngegeben = new TOrvGroupBox(Panel);
    GBWieAngegeben->setObjectName(Namen.GruppenName.isEmpty()
                                      ? QStringLiteral("GB%1WieAngegeben").arg(p)
                                      : Namen.GruppenName);
    auto *raster = new QGridLayout(GBWieAngegeben);
    raster->setContentsMargins(6, 6, 6, 6);
    raster->setSpacing(3);
    static const std::array<const char *, 4> tage {"No", "Sa", "So", "Fe"};
    static const std::array<const char *, 4> titel {"Normal:", "Samstag:", "Sonntag:", "Feiertag:"};
    // Row i edits fill index i + 1, since index 0 is the single fill. With the prefix "SpK", i = 1
    // gives the box CBSpKFuellenSa and the fill Fill(2), Saturday.
    for (size_t i = 0; i < 4; ++i) {
        const QString tag = QLatin1String(tage[i]);
        CBFuellen[i] = new TMyCheckBox(GBWieAngegeben);
        CBFuellen[i]->setObjectName(QStringLiteral("CB%1Fuellen%2").arg(p, tag));
        CBFuellen[i]->setText(QString::fromUtf8(titel[i]));
        PnTagFuellung[i] = FuellPanel(GBWieAngegeben, p + QStringLiteral("Fuellung") + tag,
                                      PBTagFuellung[i], BtnTagFuellung[i]);
        raster->addWidget(CBFuellen[i], int(i), 0);
        raster->addWidget(PnTagFuellung[i], int(i), 1);
        // Qt does not emit clicked for setChecked, so loading does not come through here. The
        // panel follows its box even with nothing bound; only the write and the report need a
        // fill.
        connect(CBFuellen[i], &QCheckBox::clicked, this, [this, i] {
            PnTagFuellung[i]->SetEnabled(GBWieAngegeben->Enabled() && CBFuellen[i]->isChecked());
            if (FUpdating || !FFuellung)
                return;
            Fill(int32_t(i) + 1)->SetDoFill(CBFuellen[i]->isChecked());
            Changed();
        });
    }
    CBFuellen[3]->setVisible(Namen.FeiertagSichtbar);
    PnTagFuellung[3]->setVisible(Namen.FeiertagSichtbar);
    spalte->addWidget(GBWieAngegeben);
    spalte->addStretch(1);
    for (int32_t i = 0; i < 5; ++i) {
        TFuellVorschau *vorschau = Box(i);
        // The source is a function, not a pointer: it yields nullptr while nothing is bound and
        // the current fill after SetFuellung.
        vorschau->SetQuelle([this, i] { return Fill(i); });
        vorschau->OnChanged = [this](QObject *) {
            Changed();
        };
    }

    const std::array<std::pair<TMyRadioButton *, TZellenFuellArt>, 3> arten {
        {{RBWieTagesfeld, zfaWieTagesfeld},
         {RBImmer, zfaImmer},
         {RBWieAngegeben, zfaWieAngegeben}}};
    for (const auto &[rb, art] : arten)
        connect(rb, &QRadioButton::clicked, this, [this, art = art] {
            if (FUpdating || !FFuellung)
                return;
            // Stored before the report, so the owner's handler already reads the new kind.
            FFuellung->FuellArt = art;
            UpdateEnabled();
            Changed();
        });
    // The group enables all its children: the day panels follow their boxes again.
    GBWieAngegeben->OnChange = [this](QObject *) {
        UpdateTage();
    };
    // FFuellung is still null, so this first pass leaves the edit buttons disabled.
    UpdateEnabled();
}

// Index runs from 0 to 4; any other value also ends at the holiday fill. The result belongs to the
// bound fill and must not be kept beyond it.
TFillInfo *TKalZellFuellung::Fill(int32_t Index) const
{
    if (!FFuellung)
        return nullptr;
    switch (Index) {
    case 0:
        return &FFuellung->Fuellung();
    case 1:
        return &FFuellung->FuellungNo();
    case 2:
        return &FFuellung->FuellungSa();
    case 3:
        return &FFuellung->FuellungSo();
    default:
        return &FFuellung->FuellungFe();
    }
}

// Index 3 gives PnTagFuellung[2], the Sunday row. Nothing checks the range, so Index must lie
// between 0 and 4.
TFuellVorschau *TKalZellFuellung::Box(int32_t Index) const
{
    return Index == 0 ? PnFuellung : PnTagFuellung[size_t(Index - 1)];
}

// With nullptr the radio buttons and boxes keep their last state; the previews lose their fill and
// the edit buttons are disabled.
void TKalZellFuellung::SetFuellung(TZellFuellung *Fuellung, TLayoutBereich *Bereich)
{
    FFuellung = Fuellung;
    FBereich = Bereich;
    FUpdating = true;
    if (Fuellung) {
        // Qt unchecks the others of an exclusive group only for a checked button: a value
        // outside the kinds checks none.
        for (TMyRadioButton *rb : {RBWieTagesfeld, RBImmer, RBWieAngegeben})
            rb->setAutoExclusive(false);
        RBWieTagesfeld->setChecked(Fuellung->FuellArt == zfaWieTagesfeld);
        RBImmer->setChecked(Fuellung->FuellArt == zfaImmer);
        RBWieAngegeben->setChecked(Fuellung->FuellArt == zfaWieAngegeben);
        for (TMyRadioButton *rb : {RBWieTagesfeld, RBImmer, RBWieAngegeben})
            rb->setAutoExclusive(true);
        for (size_t i = 0; i < 4; ++i)
            CBFuellen[i]->setChecked(Fill(int32_t(i) + 1)->DoFill());
    }
    FUpdating = false;
    const bool editor = Fuellung && StandardEditor();
    // UpdateEnabled itself only switches buttons off, so those it disabled while nothing was bound
    // are switched on again here if their panel is enabled. It runs right afterwards and has the
    // last word.
    BtnFuellung->setEnabled(editor && PnFuellung->Enabled());
    for (size_t i = 0; i < 4; ++i)
        BtnTagFuellung[i]->setEnabled(editor && PnTagFuellung[i]->Enabled());
    UpdateEnabled();
    // The function is the same as in the constructor; the call is repeated to pass Bereich, which
    // was not known there.
    for (int32_t i = 0; i < 5; ++i)
        Box(i)->SetQuelle([this, i] { return Fill(i); }, Bereich);
}

void TKalZellFuellung::BindeSchalter(std::function<void()> Geschaltet,
                                     std::function<void()> Geaendert)
{
    // Replaces the panel's former handler. Neither callback may be empty: both are called
    // untested, and an empty std::function throws.
    FPanel->OnChecked = [this, Geschaltet = std::move(Geschaltet)](QObject *) {
        UpdateEnabled();
        Geschaltet();
    };
    FPanel->OnChange = [this](QObject *) { UpdateEnabled(); };
    OnChanged = [Geaendert = std::move(Geaendert)](QObject *) { Geaendert(); };
}

// isVisible is also false while a parent is hidden. MustUpdate is only set here, so the owner has
// to reset it after loading.
bool TKalZellFuellung::LadenWartet(const QWidget &Owner, bool &MustUpdate)
{
    if (Owner.isVisible())
        return false;
    SetFuellung(nullptr, nullptr);
    MustUpdate = true;
    return true;
}

void TKalZellFuellung::UpdateEnabled()
{
    const bool an = FPanel->Enabled();
    PnFuellung->SetEnabled(an && RBImmer->isChecked());
    GBWieAngegeben->SetEnabled(an && RBWieAngegeben->isChecked());
    // Must follow the group's SetEnabled, because UpdateTage reads the group's Enabled().
    UpdateTage();
    // Without an editor the buttons do nothing: they stay disabled.
    if (!FFuellung || !StandardEditor()) {
        BtnFuellung->setEnabled(false);
        for (TImgSpeedBtn *btn : BtnTagFuellung)
            btn->setEnabled(false);
    }
}

void TKalZellFuellung::UpdateTage()
{
    for (size_t i = 0; i < 4; ++i)
        PnTagFuellung[i]->SetEnabled(GBWieAngegeben->Enabled() && CBFuellen[i]->isChecked());
    // Repeated from UpdateEnabled because the group's OnChange calls this method alone.
    if (!FFuellung || !StandardEditor())
        for (TImgSpeedBtn *btn : BtnTagFuellung)
            btn->setEnabled(false);
}

void TKalZellFuellung::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
