/*
 * Carries the common part of the dialogs for recurring and cyclic appointments, as a template over
 * the appointment type. Selecting an entry runs LadeEintrag, entering edit mode copies it into
 * FEdit, and from then on the controls write into FEdit through Schreibe. Uebernehmen checks the
 * input and only then assigns FEdit to the entry and passes it to the store. FNeu owns a new entry
 * until the store takes it, and FKopie holds the copied one for later pasting. FLaedt blocks
 * Schreibe while the controls are being filled.
 */
#include "dialogs/data/RegelTermineDlg.h"

#include "base/Clock.h"
#include "base/SortList.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/DlgDatumMonat.h"
#include "controls/ExtDlg.h"
#include "controls/GPControls.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/TerminRegelSeiten.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace opv {

namespace {

// Picks the store for the appointment type at compile time. There is no general body, so each
// further type needs its own specialisation, placed before its first use because the return type
// is deduced from the body.
template<class T> auto &RegelBestand();
template<> auto &RegelBestand<TWTerminInfo>()
{
    return WTermine();
}
template<> auto &RegelBestand<TZTerminInfo>()
{
    return ZTermine();
}

} // namespace

// Compares whole days, so two times on one day count as equal. A begin of 10 March with an end of
// 5 March moves the end to 10 March; a begin before the end changes nothing.
template<class T>
void TDlgRegelTermine<T>::BeginnVorEnde(TDateTimePicker *Von, TDateTimePicker *Bis)
{
    if (std::floor(Von->Date()) > std::floor(Bis->Date()))
        Bis->SetDate(Von->Date());
}

// Builds the shared controls into the edit panel of the base class, then connects them to the
// working copy. The virtual functions for the additional controls are reached only through
// handlers here, not called directly, as the derived part does not exist yet.
template<class T>
TDlgRegelTermine<T>::TDlgRegelTermine(QWidget *Parent,
                                      const TDatenListeNamen &Namen,
                                      const QString &Kuerzel,
                                      int32_t AlleTageMin)
    : TDlgDatenListe(Parent, Namen)
    , FEdit(std::make_unique<T>(StandardGruppe()))
{
    QWidget *panel = PnEdit;
    // Puts the short name in the middle: "Edt", "WT" and "Text" give "EdtWTText".
    const auto name = [&](const char *vorn, const char *hinten) {
        return QString::fromLatin1(vorn) + Kuerzel + QString::fromLatin1(hinten);
    };
    auto *raster = new QGridLayout();
    EdtText = new QLineEdit(panel);
    EdtText->setObjectName(name("Edt", "Text"));
    raster->addWidget(new QLabel(QStringLiteral("Text:"), panel), 0, 0);
    raster->addWidget(EdtText, 0, 1, 1, 3);
    CBAnzeigen = new TMyCheckBox(panel);
    CBAnzeigen->setObjectName(name("CB", "Anzeigen"));
    CBAnzeigen->setText(QStringLiteral("Anzeigen:"));
    CBAnzeigen->setLayoutDirection(Qt::RightToLeft);
    CBMarkieren = new TMyCheckBox(panel);
    CBMarkieren->setObjectName(name("CB", "Markieren"));
    CBMarkieren->setText(QStringLiteral("Markieren:"));
    CBMarkieren->setLayoutDirection(Qt::RightToLeft);
    CBFarbe = new TOrvColorBox(panel);
    CBFarbe->setObjectName(name("CB", "Farbe"));
    CBFarbe->setFixedSize(80, 24);
    MitFarbDialog(*CBFarbe);
    HSBMuster = new TGPHatchStyleBox(panel);
    HSBMuster->setObjectName(name("HSB", "Muster"));
    auto *markieren = new QHBoxLayout();
    markieren->addWidget(CBAnzeigen);
    markieren->addWidget(CBMarkieren);
    markieren->addWidget(CBFarbe);
    markieren->addWidget(HSBMuster, 1);
    raster->addLayout(markieren, 1, 0, 1, 4);
    Regel = new TTerminRegelSeiten(panel, Kuerzel, AlleTageMin);
    // The rule pages get the address of the working copy. FEdit is therefore only assigned to
    // later and must not be replaced by a new object while the dialog lives.
    Regel->Binde(FEdit.get());
    raster->addWidget(new QLabel(QStringLiteral("Art:"), panel), 2, 0);
    raster->addWidget(Regel->CBArt, 2, 1, 1, 3);
    raster->addWidget(Regel->Notebook2, 3, 0, 1, 4);
    raster->setColumnStretch(1, 1);
    EditLayout->addLayout(raster);
    // Stays empty here and keeps a place between the rule pages and the period for the controls of
    // the derived dialog.
    ZusatzLayout = new QVBoxLayout();
    EditLayout->addLayout(ZusatzLayout);

    CPZeitraum = new TOrvCheckPanel(panel);
    CPZeitraum->setObjectName(QStringLiteral("CPZeitraum"));
    CPZeitraum->SetCaption(QStringLiteral("Nur im Zeitraum:"));
    auto *zeitraum = new QHBoxLayout(CPZeitraum);
    zeitraum->setContentsMargins(10, 22, 10, 8);
    DTPAbDatum = new TDateTimePicker(CPZeitraum);
    DTPAbDatum->setObjectName(QStringLiteral("DTPAbDatum"));
    BtnAbDatum = MonatKnopf(CPZeitraum, QStringLiteral("BtnAbDatum"));
    DTPBisDatum = new TDateTimePicker(CPZeitraum);
    DTPBisDatum->setObjectName(QStringLiteral("DTPBisDatum"));
    BtnBisDatum = MonatKnopf(CPZeitraum, QStringLiteral("BtnBisDatum"));
    zeitraum->addWidget(new QLabel(QStringLiteral("Vom: "), CPZeitraum));
    zeitraum->addWidget(DTPAbDatum);
    zeitraum->addWidget(BtnAbDatum);
    zeitraum->addWidget(new QLabel(QStringLiteral("bis zum:"), CPZeitraum));
    zeitraum->addWidget(DTPBisDatum);
    zeitraum->addWidget(BtnBisDatum);
    zeitraum->addStretch(1);
    EditLayout->addWidget(CPZeitraum);
    BtnAusnahmen = new QPushButton(QStringLiteral("Ausnahmen bearbeiten ..."), panel);
    BtnAusnahmen->setObjectName(QStringLiteral("BtnAusnahmen"));
    BtnAusnahmen->setAutoDefault(false);
    auto *ausnahmen = new QHBoxLayout();
    ausnahmen->addWidget(BtnAusnahmen);
    ausnahmen->addStretch(1);
    EditLayout->addLayout(ausnahmen);
    BtnOK->setDefault(true);
    LBListe->SetItemHeight(16);

    // Comes only when the field is left or Enter is pressed, so the copy can lag behind the typed
    // text. Uebernehmen and the exceptions button therefore read the field again.
    connect(EdtText, &QLineEdit::editingFinished, this,
            [this] { Schreibe([this](T &w) { w.FText = EdtText->text(); }); });
    connect(CBAnzeigen, &QCheckBox::clicked, this,
            [this] { Schreibe([this](T &w) { w.FAnzeigen = CBAnzeigen->isChecked(); }); });
    // The copy is written first; Freigabe then opens or locks colour and hatch according to the
    // new tick.
    connect(CBMarkieren, &QCheckBox::clicked, this, [this] {
        Schreibe([this](T &w) { w.FMarkieren = CBMarkieren->isChecked(); });
        Freigabe();
    });
    CBFarbe->OnChanged = [this](QObject *) {
        HSBMuster->SetForeground(CBFarbe->GPColor());
        Schreibe([this](T &w) { w.FFarbe = CBFarbe->GPColor(); });
    };
    connect(HSBMuster, &QComboBox::currentIndexChanged, this,
            [this] { Schreibe([this](T &w) { w.FMuster = HSBMuster->Value(); }); });
    CPZeitraum->OnChecked = [this](QObject *) {
        Schreibe([this](T &w) { w.FZeitraum = CPZeitraum->Checked(); });
    };
    DTPAbDatum->OnChange = [this](QObject *) {
        // Schreibe alone would not be enough here, as BeginnVorEnde changes a control. While
        // loading, the new begin would be compared with the end of the entry shown before.
        if (FLaedt)
            return;
        BeginnVorEnde(DTPAbDatum, DTPBisDatum);
        // Both dates are written, since the line above may have moved the end along with the
        // begin.
        Schreibe([this](T &w) {
            w.FAbDatum = std::floor(DTPAbDatum->Date());
            w.FBisDatum = std::floor(DTPBisDatum->Date());
        });
    };
    DTPBisDatum->OnChange = [this](QObject *) {
        Schreibe([this](T &w) { w.FBisDatum = std::floor(DTPBisDatum->Date()); });
    };
    BtnAbDatum->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPAbDatum);
    };
    BtnBisDatum->OnClick = [this](QObject *) {
        TDlgDatumMonat::Execute(DTPBisDatum);
    };
    // The exceptions depend on the rule, so the count and the text are brought up to date in the
    // working copy first. The entry counts as changed only if the exceptions dialog was accepted;
    // its result still waits in FEdit for Uebernehmen.
    connect(BtnAusnahmen, &QPushButton::clicked, this, [this] {
        FEdit->FXValue = Regel->Anzahl();
        FEdit->FText = EdtText->text();
        if (Ausnahmen(*FEdit))
            SetChanged();
    });
    PnEdit->OnChange = [this](QObject *) {
        Freigabe();
    };
}

template<class T> TDlgRegelTermine<T>::~TDlgRegelTermine() = default;

template<class T> void TDlgRegelTermine<T>::FuelleListe(TStrings &Eintraege) const
{
    RegelBestand<T>().FuelleListe(Eintraege, AktGruppe());
}

// Colour and hatch need both an enabled panel and the tick for marking. It runs after loading,
// after a click on that tick and whenever the panel reports a change.
template<class T> void TDlgRegelTermine<T>::Freigabe()
{
    const bool aktiv = PnEdit->Enabled();
    CBFarbe->SetEnabled(aktiv && CBMarkieren->isChecked());
    HSBMuster->setEnabled(aktiv && CBMarkieren->isChecked());
    FreigabeZusatz(aktiv);
}

// Fills the controls from an entry, or clears them for nullptr. The pointer must be one to T, as
// the cast from void cannot check this. FLaedt also covers LadeZusatz, and Freigabe comes last
// because it reads the ticks just set.
template<class T> void TDlgRegelTermine<T>::LadeEintrag(void *Eintrag)
{
    const T *info = static_cast<const T *>(Eintrag);
    FLaedt = true;
    // Setting the hatch would send currentIndexChanged; the blocker silences the box until the
    // function returns, even on an early exit.
    const QSignalBlocker stumm(HSBMuster);
    if (info) {
        EdtText->setText(info->FText);
        CBAnzeigen->setChecked(info->FAnzeigen);
        CBMarkieren->setChecked(info->FMarkieren);
        CBFarbe->SetGPColor(info->FFarbe);
        HSBMuster->SetForeground(info->FFarbe);
        HSBMuster->SetValue(info->FMuster);
        // The values are assigned by position, so their order must match the fields of
        // TRegelWerte.
        const TRegelWerte werte {int32_t(info->FArt), info->FXValue, info->FWTag,
                                 info->FTag,          info->FMonat,  info->FStartDatum};
        Regel->Lade(&werte);
        CPZeitraum->SetChecked(info->FZeitraum);
        DTPAbDatum->SetDate(info->FAbDatum);
        DTPBisDatum->SetDate(info->FBisDatum);
    } else {
        // Without an entry the period shows the whole current year, 1 January to 31 December, with
        // its tick off.
        const int jahr = TClock::Today().year();
        EdtText->clear();
        CBAnzeigen->setChecked(false);
        CBMarkieren->setChecked(false);
        CBFarbe->SetInnerColor(clBtnFace);
        CBFarbe->SetInnerAlpha(255);
        HSBMuster->setCurrentIndex(-1);
        Regel->Lade(nullptr);
        CPZeitraum->SetChecked(false);
        DTPAbDatum->SetDate(EncodeDate(jahr, 1, 1));
        DTPBisDatum->SetDate(EncodeDate(jahr, 12, 31));
    }
    LadeZusatz(info);
    FLaedt = false;
    Freigabe();
}

template<class T> void TDlgRegelTermine<T>::EditModeGeaendert(bool An)
{
    // The working copy starts as the shown appointment.
    if (An && AktInfo())
        FEdit->Assign(*AktInfo());
}

// The caller gets a plain pointer while FNeu keeps the ownership, and a new entry still held there
// is deleted. Without a stored copy, a request to paste gives a blank entry of the current group.
template<class T> void *TDlgRegelTermine<T>::NeuerEintrag(bool AusKopie)
{
    if (AusKopie && FKopie)
        FNeu = std::make_unique<T>(AktGruppe(), *FKopie);
    else
        FNeu = std::make_unique<T>(AktGruppe());
    return FNeu.get();
}

// Deletes only the entry that FNeu still owns; a pointer to one from the store is left alone.
template<class T> void TDlgRegelTermine<T>::VerwirfNeu(void *Eintrag)
{
    if (FNeu.get() == Eintrag)
        FNeu.reset();
}

// Stores an independent object, so later changes to the source or its deletion do not touch the
// copy. NeuerEintrag builds from it again each time, so it can be pasted repeatedly.
template<class T> void TDlgRegelTermine<T>::Kopieren(void *Eintrag)
{
    FKopie = std::make_unique<T>(AktGruppe(), *static_cast<const T *>(Eintrag));
}

// All checks come before the first write, so a refusal leaves the entry as it was. Blanks alone
// count as empty, but an accepted text is stored untrimmed.
template<class T> bool TDlgRegelTermine<T>::Uebernehmen(void *Eintrag, bool Neu)
{
    if (EdtText->text().trimmed().isEmpty()) {
        MsgNameLeer->Execute();
        EdtText->setFocus();
        return false;
    }
    if (!PruefeZusatz())
        return false;
    FEdit->FText = EdtText->text();
    FEdit->FXValue = Regel->Anzahl();
    T *info = static_cast<T *>(Eintrag);
    info->Assign(*FEdit);
    // A new entry leaves FNeu with release, so that VerwirfNeu can no longer delete it. An
    // existing one is already in the store and is passed to Einordnen after its fields have
    // changed.
    if (Neu && FNeu.get() == info)
        RegelBestand<T>().AddInfo(FNeu.release());
    else
        RegelBestand<T>().Einordnen(info);
    return true;
}

// Any answer other than yes keeps the entry. After DeleteInfo the pointer must not be used again,
// which is why the text is read for the question beforehand.
template<class T> void TDlgRegelTermine<T>::Loeschen(void *Eintrag)
{
    T *info = static_cast<T *>(Eintrag);
    if (DlgLoeschen->ExecuteParams({info->FText}) != mrYes)
        return;
    RegelBestand<T>().DeleteInfo(info);
    OhneEintragNeu();
}

template<class T> QWidget *TDlgRegelTermine<T>::ErstesEingabefeld() const
{
    return EdtText;
}

// The member bodies stand in this source file, so only the types instantiated here can be linked
// by the dialogs.
template class TDlgRegelTermine<TWTerminInfo>;
template class TDlgRegelTermine<TZTerminInfo>;

} // namespace opv
