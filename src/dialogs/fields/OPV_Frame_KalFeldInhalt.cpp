/*
 * Edits what a calendar's day cells or a week calendar's date cells show: a ticked list of
 * contents, and tabs for placement, font, text, border, fill and picture alignment of the chosen
 * one. SetInfos binds the field, Load fills the list and the shared formats, and SelectPosition
 * points FInhaltInfo at one entry and has LoadInhalt show it. The handlers write through the bound
 * pointers and report by OnChanged. FUpdating is raised while controls are filled, so loading is
 * not taken for an edit. InitFrame must run before the first load, because it fills the list that
 * Load ticks.
 */
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"

#include "base/Rounding.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalBasis.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/AppInterface.h"
#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/NumUpDown.h"
#include "document/KalZellTeile.h"
#include "graphics/FontStuff.h"
#include "props/FrameHelpers.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Schrift.h"
#include "props/SonderzeichenDlg.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace opv {

namespace {

// Stands for a space in the separator's edit, as the hint beside that edit tells the user;
// TrennerAnzeige and TrennerWert convert between the two.
constexpr QChar WeichesTrennzeichen(0x00AD);

// The day kinds in the order of the frame's arrays: normal day, Saturday, Sunday, holiday.
constexpr std::array<TSchemeDayKind, 4> TagArten {ftNormal, ftSamstag, ftSonntag, ftFeiertag};

// The order of Eintraege matters: BindeListe stores the bare index, so moving an entry or putting
// one in between changes what the numbers already stored in documents mean.
TDataComboBox *Liste(QWidget *Parent, const char *Name, const QStringList &Eintraege)
{
    auto *box = new TDataComboBox(Parent);
    box->setObjectName(QLatin1String(Name));
    for (const QString &eintrag : Eintraege)
        box->Items().Add(eintrag);
    return box;
}

QCheckBox *Haken(const QString &Caption, const char *Name, QWidget *Parent)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(QLatin1String(Name));
    return box;
}

QRadioButton *Knopf(const QString &Caption, const char *Name, QWidget *Parent)
{
    auto *knopf = new QRadioButton(Caption, Parent);
    knopf->setObjectName(QLatin1String(Name));
    return knopf;
}

QWidget *Seite(const char *Name, QWidget *Parent)
{
    auto *seite = new QWidget(Parent);
    seite->setObjectName(QLatin1String(Name));
    return seite;
}

// A stored index shown in a list; a value outside the list selects nothing.
void ZeigeIndex(QComboBox &Box, int32_t Index)
{
    // A stored 7 in a list of three entries gives -1. BindeListe ignores index -1, so the odd
    // value stays stored until the user picks an entry.
    Box.setCurrentIndex(Index >= 0 && Index < Box.count() ? Index : -1);
}

QRect ZuQRect(const TRect &R)
{
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom));
}

TRect ZuTRect(const QRect &R)
{
    return TRect {R.left(), R.top(), R.right(), R.bottom()};
}

} // namespace

// Gives the row of a content in the list, which follows the display order and not the enumeration;
// -1 when the content is not listed. InfoAnPosition answers such a position with null.
int32_t TagInhaltPosition(TTagInhalt Inhalt)
{
    const auto it = std::find(TagInhaltReihenfolge.begin(), TagInhaltReihenfolge.end(), Inhalt);
    return it == TagInhaltReihenfolge.end() ? -1 : int32_t(it - TagInhaltReihenfolge.begin());
}

// The same lookup for the week calendar's list. WoKalTypeChanged hands the result straight to
// SetInhaltEnabled, where -1 finds no item and nothing happens.
int32_t WKInhaltPosition(TWKInhalt Inhalt)
{
    const auto it = std::find(WKInhaltReihenfolge.begin(), WKInhaltReihenfolge.end(), Inhalt);
    return it == WKInhaltReihenfolge.end() ? -1 : int32_t(it - WKInhaltReihenfolge.begin());
}

// A comma followed by a space is shown as a comma followed by a soft hyphen. One character
// replaces one character, so the length stays the same and cursor positions remain valid; the
// textEdited handler relies on that.
QString TrennerAnzeige(const QString &Trenner)
{
    QString anzeige = Trenner;
    anzeige.replace(QLatin1Char(' '), WeichesTrennzeichen);
    return anzeige;
}

// The way back for storing. Every soft hyphen is read as a space, including one the user entered
// himself, so the stored separator holds none.
QString TrennerWert(const QString &Anzeige)
{
    QString wert = Anzeige;
    wert.replace(WeichesTrennzeichen, QLatin1Char(' '));
    return wert;
}

TFraKalFeldInhalt::TFraKalFeldInhalt(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraKalFeldInhalt"));
    auto *haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    auto *links = new QVBoxLayout;
    auto *lbInhalte = new QLabel(QStringLiteral("Inhalte:"), this);
    links->addWidget(lbInhalte);
    CLBInhalte = new QListWidget(this);
    CLBInhalte->setObjectName(QStringLiteral("CLBInhalte"));
    CLBInhalte->setFixedWidth(190);
    links->addWidget(CLBInhalte, 1);
    haupt->addLayout(links);

    PCFeldInhalt = new QTabWidget(this);
    PCFeldInhalt->setObjectName(QStringLiteral("PCFeldInhalt"));
    PCFeldInhalt->setUsesScrollButtons(false);
    PCFeldInhalt->tabBar()->setExpanding(false);
    haupt->addWidget(PCFeldInhalt, 1);

    TSLage = Seite("TSLage", PCFeldInhalt);
    auto *lage = new QVBoxLayout(TSLage);
    FraKalFeldLage = new TFraKalFeldLage(TSLage);
    FraKalFeldLage->setObjectName(QStringLiteral("FraKalFeldLage"));
    lage->addWidget(FraKalFeldLage);
    lage->addStretch(1);
    PCFeldInhalt->addTab(TSLage, QStringLiteral("Lage"));
    CreateSchrift();
    CreateText();
    CreateRahmen();
    CreateFuellung();
    CreateBildAusr();
    PCFeldInhalt->setCurrentIndex(0);

    // Row changes made by FillListe, Load and SelectPosition happen under FUpdating, so only the
    // user's own choice gets through here. A negative row means that nothing is current.
    connect(CLBInhalte, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (FUpdating || Row < 0)
            return;
        SelectPosition(Row);
    });
    // itemChanged does not only report ticks by the user: it also fires for the ticks set in Load
    // and the flags set in SetInhaltEnabled. Both raise FUpdating to be told apart.
    connect(CLBInhalte, &QListWidget::itemChanged, this, [this](QListWidgetItem *Item) {
        if (FUpdating)
            return;
        const int32_t row = CLBInhalte->row(Item);
        TTagInhaltInfo *info = InfoAnPosition(row);
        if (!info)
            return;
        // The item ticked becomes the selected one first.
        if (CLBInhalte->currentRow() != row) {
            FUpdating = true;
            CLBInhalte->setCurrentRow(row);
            FUpdating = false;
        }
        SelectPosition(row);
        info->Anzeigen = Item->checkState() == Qt::Checked;
        // SelectPosition has already set the enabling, but with the old value of Anzeigen. It must
        // be worked out again now that the new tick is stored.
        UpdateEnabled();
        Changed();
    });

    FraKalFeldLage->OnChanged = [this](QObject *, int32_t Spalten, int32_t Zeilen) {
        int32_t *h = nullptr;
        int32_t *v = nullptr;
        if (IstKalender()) {
            h = &FFeldKalender->FHorzEinheiten;
            v = &FFeldKalender->FVertEinheiten;
        } else if (FZellInhalte) {
            h = &FZellInhalte->FHorzEinheiten;
            v = &FZellInhalte->FVertEinheiten;
        } else {
            return;
        }
        // A count from a file beyond 1 to 35 is shown held; only a count the user changed is
        // written, so leaving the inputs untouched keeps the stored values.
        bool neu = false;
        // With 50 stored, the placement frame is shown 35 and reports 35 back. That equals the
        // held value, so the 50 stays; entering 20 differs and is written.
        if (Spalten != ZellEinheiten(*h)) {
            *h = Spalten;
            neu = true;
        }
        if (Zeilen != ZellEinheiten(*v)) {
            *v = Zeilen;
            neu = true;
        }
        if (neu && OnEinhChanged)
            OnEinhChanged(this);
    };
    FraKalFeldLage->OnLageChanged = [this](QObject *, const TRect &Lage) {
        if (!FInhaltInfo)
            return;
        FInhaltInfo->Zelle = ZuQRect(Lage);
        Changed();
    };
    // Answers the placement frame's question for the size of a cell. The week calendar is asked
    // with true for every tab type but kfttDatumUnten, so InitFrame decides which row is measured.
    // With nothing bound both values stay as they came.
    FraKalFeldLage->OnGetGroesse = [this](QObject *, float &Breite, float &Hoehe) {
        if (IstKalender()) {
            Breite = FFeldKalender->ZellenBreite();
            Hoehe = FFeldKalender->ZellenHoehe();
        } else if (FFeldWochenKal) {
            FFeldWochenKal->GetAktFeldGroesse(FParentTabType != kfttDatumUnten, Breite, Hoehe);
        }
    };
    // Hands over the area of the entry at position 0, the complete field. With nothing bound the
    // rectangle stays as it came.
    FraKalFeldLage->OnGetKomplett = [this](QObject *, TRect &Komplett) {
        if (TTagInhaltInfo *info = InfoAnPosition(0))
            Komplett = ZuTRect(info->Zelle);
    };
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));
}

TFraKalFeldInhalt::~TFraKalFeldInhalt() = default;

QSize TFraKalFeldInhalt::sizeHint() const
{
    return {720, 520};
}

// Ties a tick box to a bool. Ziel names the frame's pointer, not the object, so each click looks
// up what is bound at that moment and follows every SetInfos and SelectPosition; a null target
// writes nothing. clicked does not fire on setChecked, so loading leaves the data alone, but
// Schaltet then has to be enabled by UpdateEnabled. Teil is a parameter of its own so that the
// member may be declared in a base class of Besitzer.
template <typename Besitzer, typename Teil>
void TFraKalFeldInhalt::BindeHaken(QCheckBox *Box, Besitzer *TFraKalFeldInhalt::*Ziel,
                                   bool Teil::*Feld, QWidget *Schaltet)
{
    connect(Box, &QCheckBox::clicked, this, [this, Box, Ziel, Feld, Schaltet] {
        if (Schaltet)
            Schaltet->setEnabled(Box->isChecked());
        Besitzer *ziel = this->*Ziel;
        if (FUpdating || !ziel)
            return;
        ziel->*Feld = Box->isChecked();
        Changed();
    });
}

// Ties a list to a number or enumeration, stored as the list index. As in BindeHaken the target is
// looked up at the time of the change. Index -1, shown for a stored value outside the list, is
// never written. The member must be declared in Besitzer itself, since both arguments have to
// yield the same type.
template <typename Besitzer, typename Wert>
void TFraKalFeldInhalt::BindeListe(TDataComboBox *Box, Besitzer *TFraKalFeldInhalt::*Ziel,
                                   Wert Besitzer::*Feld)
{
    Box->OnChange = [this, Box, Ziel, Feld](QObject *) {
        Besitzer *ziel = this->*Ziel;
        if (FUpdating || !ziel || Box->currentIndex() < 0)
            return;
        ziel->*Feld = Wert(Box->currentIndex());
        Changed();
    };
}

void TFraKalFeldInhalt::CreateSchrift()
{
    TSTagSchrift = Seite("TSTagSchrift", PCFeldInhalt);
    auto *spalte = new QVBoxLayout(TSTagSchrift);
    auto *raster = new QGridLayout;
    CBTagSchriftArt = Haken(QStringLiteral("Art:"), "CBTagSchriftArt", TSTagSchrift);
    CoBTagSchriftArt = new TDataComboBox(TSTagSchrift);
    CoBTagSchriftArt->setObjectName(QStringLiteral("CoBTagSchriftArt"));
    CoBTagSchriftArt->SetDropDownCount(12);
    // The font is stored by name and found again with IndexOf in LoadInhalt, so the order of this
    // list may differ from one computer to the next.
    const TStrings &namen = FontNameList();
    for (int32_t i = 0; i < namen.Count(); ++i)
        CoBTagSchriftArt->Items().Add(namen.Strings(i));
    CBTagSchriftGroesse = Haken(QStringLiteral("Größe:"), "CBTagSchriftGroesse", TSTagSchrift);
    FITagSchriftGroesse = MakeFrameFloatInput(TSTagSchrift, "FITagSchriftGroesse", 4.0, 72.0, 1.0,
                                              1, QRect(0, 0, 80, 24));
    FITagSchriftGroesse->setFixedSize(80, 24);
    raster->addWidget(CBTagSchriftArt, 0, 0);
    raster->addWidget(CoBTagSchriftArt, 0, 1);
    raster->addWidget(CBTagSchriftGroesse, 1, 0);
    raster->addWidget(FITagSchriftGroesse, 1, 1, Qt::AlignLeft);
    spalte->addLayout(raster);

    // Shown in the order holidays, Sundays, Saturdays, normal days.
    const std::array<const char *, 4> suffix {"No", "Sa", "So", "Fe"};
    const std::array<QString, 4> titel {QStringLiteral("Normal:"), QStringLiteral("Samstage:"),
                                        QStringLiteral("Sonntage:"), QStringLiteral("Feiertage:")};
    // The index also picks the day kind from TagArten: 0 normal day, 1 Saturday, 2 Sunday, 3
    // holiday. suffix, titel and the control arrays must keep that order, or a control would write
    // into another kind's font.
    for (int32_t i = 3; i >= 0; --i) {
        auto *gruppe = new QGroupBox(titel[size_t(i)], TSTagSchrift);
        gruppe->setObjectName(QStringLiteral("GBTag%1").arg(QLatin1String(suffix[size_t(i)])));
        auto *zeile = new QGridLayout(gruppe);
        zeile->setContentsMargins(6, 2, 6, 4);
        CBFarbe[size_t(i)] = new QCheckBox(QStringLiteral("Farbe:"), gruppe);
        CBFarbe[size_t(i)]->setObjectName(
            QStringLiteral("CBFarbe%1").arg(QLatin1String(suffix[size_t(i)])));
        CBoxFarbe[size_t(i)] = new TOrvColorBox(gruppe);
        CBoxFarbe[size_t(i)]->setObjectName(
            QStringLiteral("CBoxFarbe%1").arg(QLatin1String(suffix[size_t(i)])));
        CBoxFarbe[size_t(i)]->setMinimumSize(110, 26);
        CBoxFarbe[size_t(i)]->OnBtnClick = AskFrameColor;
        CBStyle[size_t(i)] = new QCheckBox(QStringLiteral("Schnitt:"), gruppe);
        CBStyle[size_t(i)]->setObjectName(
            QStringLiteral("CBStyle%1").arg(QLatin1String(suffix[size_t(i)])));
        CoBStyle[size_t(i)] = new TDataComboBox(gruppe);
        CoBStyle[size_t(i)]->setObjectName(
            QStringLiteral("CoBStyle%1").arg(QLatin1String(suffix[size_t(i)])));
        zeile->addWidget(CBFarbe[size_t(i)], 0, 0);
        zeile->addWidget(CBoxFarbe[size_t(i)], 0, 1);
        zeile->addWidget(CBStyle[size_t(i)], 0, 2);
        zeile->addWidget(CoBStyle[size_t(i)], 0, 3);
        GBTag[size_t(i)] = gruppe;
        spalte->addWidget(gruppe);

        // The handlers run long after the loop has ended, so each keeps its own copy of the index.
        const size_t k = size_t(i);
        // The colour box follows the tick before the guard, whether or not an entry is bound.
        // Unticking clears only SFarbeEigen; the colour in SFarbe stays and is there again at the
        // next tick.
        connect(CBFarbe[k], &QCheckBox::clicked, this, [this, k] {
            CBoxFarbe[k]->SetEnabled(CBFarbe[k]->isChecked());
            if (FUpdating || !FInhaltInfo)
                return;
            FInhaltInfo->SFarbeEigen[TagArten[k]] = CBFarbe[k]->isChecked();
            Changed();
        });
        CBoxFarbe[k]->OnChanged = [this, k](QObject *) {
            if (FUpdating || !FInhaltInfo)
                return;
            FInhaltInfo->SFarbe[TagArten[k]] = CBoxFarbe[k]->GPColor();
            Changed();
        };
        connect(CBStyle[k], &QCheckBox::clicked, this, [this, k] {
            CoBStyle[k]->setEnabled(CBStyle[k]->isChecked());
            if (FUpdating || !FInhaltInfo)
                return;
            FInhaltInfo->SStyleEigen[TagArten[k]] = CBStyle[k]->isChecked();
            Changed();
        });
        CoBStyle[k]->OnChange = [this, k](QObject *) {
            if (FUpdating || !FInhaltInfo || CoBStyle[k]->currentIndex() < 0)
                return;
            TFontStyles &stil = FInhaltInfo->SStyle[TagArten[k]];
            // Bit 1 is bold and bit 2 italic: 3 sets both, 0 clears both. The two are set one by
            // one, so that other members of the style set are left as they are.
            const int32_t bits = GetComboFontStyle(*CoBStyle[k]);
            stil.Set(fsBold, (bits & 1) != 0);
            stil.Set(fsItalic, (bits & 2) != 0);
            Changed();
        };
    }
    spalte->addStretch(1);
    PCFeldInhalt->addTab(TSTagSchrift, QStringLiteral("Schrift"));

    BindeHaken(CBTagSchriftArt, &TFraKalFeldInhalt::FInhaltInfo, &TTagInhaltInfo::SArtEigen,
               CoBTagSchriftArt);
    // FillStyles must run before the loop, because the loop reads each style back from the lists
    // as rebuilt for the new font. FUpdating keeps the rebuilding from reaching the style
    // handlers, so that a change of font is reported once and not up to four times more.
    CoBTagSchriftArt->OnChange = [this](QObject *) {
        if (FUpdating || !FInhaltInfo || CoBTagSchriftArt->currentIndex() < 0)
            return;
        FInhaltInfo->SArt = CoBTagSchriftArt->currentText();
        FUpdating = true;
        FillStyles(FInhaltInfo->SArt);
        FUpdating = false;
        // Each style list keeps its style where the new font has it, else shows the nearest.
        for (size_t k = 0; k < 4; ++k) {
            TFontStyles &stil = FInhaltInfo->SStyle[TagArten[k]];
            const int32_t bits = GetComboFontStyle(*CoBStyle[k]);
            if (CoBStyle[k]->currentIndex() >= 0) {
                stil.Set(fsBold, (bits & 1) != 0);
                stil.Set(fsItalic, (bits & 2) != 0);
            }
        }
        Changed();
    };
    BindeHaken(CBTagSchriftGroesse, &TFraKalFeldInhalt::FInhaltInfo,
               &TTagInhaltInfo::SGroesseEigen, FITagSchriftGroesse);
    FITagSchriftGroesse->OnChangeValue = [this](QObject *) {
        if (FUpdating || !FInhaltInfo)
            return;
        // A size outside the input's range is not stored, and the stored one stays. The number
        // inputs of this frame are loaded with FEingaben.Zeige and ask FEingaben.Neu before
        // writing; an input added here must do both.
        const double wert = FITagSchriftGroesse->Value();
        if (wert < FITagSchriftGroesse->Min() || wert > FITagSchriftGroesse->Max()
            || !FEingaben.Neu(*FITagSchriftGroesse))
            return;
        FInhaltInfo->SGroesse = float(wert);
        Changed();
    };
}

void TFraKalFeldInhalt::CreateText()
{
    TSTagText = Seite("TSTagText", PCFeldInhalt);
    auto *spalte = new QVBoxLayout(TSTagText);
    GBTextrichtung = new QGroupBox(QStringLiteral("Textrichtung:"), TSTagText);
    GBTextrichtung->setObjectName(QStringLiteral("GBTextrichtung"));
    auto *richtung = new QHBoxLayout(GBTextrichtung);
    RBRichtungNormal = Knopf(QStringLiteral("Normal"), "RBRichtungNormal", GBTextrichtung);
    RBObenNachUnten
        = Knopf(QStringLiteral("Von oben nach unten"), "RBObenNachUnten", GBTextrichtung);
    RBUntenNachOben
        = Knopf(QStringLiteral("Von unten nach oben"), "RBUntenNachOben", GBTextrichtung);
    RBKopf = Knopf(QStringLiteral("Kopf"), "RBKopf", GBTextrichtung);
    RBKopf->hide();
    for (QRadioButton *knopf : {RBRichtungNormal, RBObenNachUnten, RBUntenNachOben})
        richtung->addWidget(knopf);
    spalte->addWidget(GBTextrichtung);
    // The angles as they are stored: top to bottom is 270, bottom to top 90. LoadInhalt compares
    // with the same numbers exactly, so a change here needs the same change there.
    const std::pair<QRadioButton *, float> winkel[]
        = {{RBRichtungNormal, 0.0f}, {RBObenNachUnten, 270.0f}, {RBUntenNachOben, 90.0f}};
    // The capture wert = wert makes a plain copy, since a structured binding cannot be captured by
    // its name before C++20.
    for (const auto &[knopf, wert] : winkel)
        connect(knopf, &QRadioButton::clicked, this, [this, wert = wert] {
            if (FUpdating || !FInhaltInfo)
                return;
            FInhaltInfo->Angle = wert;
            Changed();
        });

    // Holds one page for each group of contents with formats of its own. LoadTextSeite chooses the
    // page, so the user sees no tabs here.
    PCTextInfos = new QStackedWidget(TSTagText);
    PCTextInfos->setObjectName(QStringLiteral("PCTextInfos"));
    spalte->addWidget(PCTextInfos);

    // Page of the kinds without own formats: the appointments tick and the separator.
    TSNormal = Seite("TSNormal", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSNormal);
        CBKeinTerminText
            = Haken(QStringLiteral("Bei farblich markierten Terminen keinen Text ausgeben"),
                    "CBKeinTerminText", TSNormal);
        s->addWidget(CBKeinTerminText);
        PnTrenner = Seite("PnTrenner", TSNormal);
        auto *t = new QGridLayout(PnTrenner);
        t->setContentsMargins(0, 0, 0, 0);
        LbTrenner = new QLabel(PnTrenner);
        LbTrenner->setObjectName(QStringLiteral("LbTrenner"));
        t->addWidget(LbTrenner, 0, 0, 1, 2);
        RBZeilenTrenner = Knopf(QStringLiteral("Zeilentrenner"), "RBZeilenTrenner", PnTrenner);
        t->addWidget(RBZeilenTrenner, 1, 0, 1, 2);
        RBZeichenTrenner = Knopf(QString(), "RBZeichenTrenner", PnTrenner);
        t->addWidget(RBZeichenTrenner, 2, 0);
        PnZeichenTrenner = Seite("PnZeichenTrenner", PnTrenner);
        auto *z = new QHBoxLayout(PnZeichenTrenner);
        z->setContentsMargins(0, 0, 0, 0);
        EdtTrenner = new QLineEdit(PnZeichenTrenner);
        EdtTrenner->setObjectName(QStringLiteral("EdtTrenner"));
        // QLineEdit applies this limit to insert() too. A space or special character put in by the
        // code below is therefore dropped once five characters are there.
        EdtTrenner->setMaxLength(5);
        EdtTrenner->setFixedWidth(70);
        // Lets eventFilter see the space key before the edit does.
        EdtTrenner->installEventFilter(this);
        BtnSonderzeichen = new QPushButton(QStringLiteral("..."), PnZeichenTrenner);
        BtnSonderzeichen->setObjectName(QStringLiteral("BtnSonderzeichen"));
        BtnSonderzeichen->setToolTip(QStringLiteral("Sonderzeichen auswählen ..."));
        BtnSonderzeichen->setFixedWidth(28);
        auto *hinweis
            = new QLabel(QStringLiteral("(") + WeichesTrennzeichen + QStringLiteral(" = Leerz.)"),
                         PnZeichenTrenner);
        z->addWidget(EdtTrenner);
        z->addWidget(BtnSonderzeichen);
        z->addWidget(hinweis);
        z->addStretch(1);
        t->addWidget(PnZeichenTrenner, 2, 1);
        s->addWidget(PnTrenner);
        s->addStretch(1);
    }
    BindeHaken(CBKeinTerminText, &TFraKalFeldInhalt::FInhaltInfo, &TTagInhaltInfo::KeinTerminText);
    // One handler serves both buttons, because StoreTrenner reads from the buttons which of the
    // two is set. The edit is opened or closed before the guard, so that it always fits the
    // buttons.
    for (QRadioButton *knopf : {RBZeilenTrenner, RBZeichenTrenner})
        connect(knopf, &QRadioButton::clicked, this, [this] {
            PnZeichenTrenner->setEnabled(RBZeichenTrenner->isChecked());
            if (FUpdating)
                return;
            StoreTrenner();
        });
    connect(EdtTrenner, &QLineEdit::textEdited, this, [this](const QString &Text) {
        // A space typed or pasted is shown as the soft hyphen.
        if (Text.contains(QLatin1Char(' '))) {
            // setText puts the cursor at the end, so its position is restored, or typing in the
            // middle of the text would jump. setText does not emit textEdited, so this handler is
            // not entered a second time.
            const int32_t pos = EdtTrenner->cursorPosition();
            EdtTrenner->setText(TrennerAnzeige(Text));
            EdtTrenner->setCursorPosition(pos);
        }
        if (FUpdating)
            return;
        StoreTrenner();
    });
    connect(BtnSonderzeichen, &QPushButton::clicked, this, [this] { SonderzeichenClick(); });

    TSTagesdatum = Seite("TSTagesdatum", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSTagesdatum);
        s->addWidget(new QLabel(QStringLiteral("Format des Tagesdatums:"), TSTagesdatum));
        CoBTagDaFormat = Liste(TSTagesdatum, "CoBTagDaFormat",
                               {QStringLiteral("Zahl ohne Vornull (z.B. \"9\")"),
                                QStringLiteral("Zahl mit Vornull (z.B. \"09\")"),
                                QStringLiteral("römische Zahl (z.B. \"IX\")")});
        s->addWidget(CoBTagDaFormat);
        CBTagDaMonat = Haken(QStringLiteral("Monat anfügen"), "CBTagDaMonat", TSTagesdatum);
        s->addWidget(CBTagDaMonat);
        s->addStretch(1);
    }
    TSWochentag = Seite("TSWochentag", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSWochentag);
        s->addWidget(new QLabel(QStringLiteral("Format der Wochentage:"), TSWochentag));
        CoBWoTagName = Liste(TSWochentag, "CoBWoTagName",
                             {QStringLiteral("Kompletter Name"), QStringLiteral("nur 3 Zeichen"),
                              QStringLiteral("nur 2 Zeichen"), QStringLiteral("nur 1 Zeichen")});
        s->addWidget(CoBWoTagName);
        CBWoTagGrossBst
            = Haken(QStringLiteral("In Großbuchstaben"), "CBWoTagGrossBst", TSWochentag);
        s->addWidget(CBWoTagGrossBst);
        s->addStretch(1);
    }
    TSMonat = Seite("TSMonat", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSMonat);
        auto *gruppe = new QGroupBox(QStringLiteral("Anzeige der Monate:"), TSMonat);
        gruppe->setObjectName(QStringLiteral("GBMonat"));
        auto *g = new QGridLayout(gruppe);
        g->addWidget(new QLabel(QStringLiteral("Format:"), gruppe), 0, 0);
        CoBMonatFormat = Liste(
            gruppe, "CoBMonatFormat",
            {QStringLiteral("Monatsname (z.B. \"März\")"), QStringLiteral("Zahl (z.B. \"3\")"),
             QStringLiteral("Zahl mit Punkt (z.B. \"3.\")"), QStringLiteral("Zahl (z.B. \"03\")"),
             QStringLiteral("Zahl mit Punkt (z.B. \"03.\")"),
             QStringLiteral("römische Zahl (z.B. \"III\")"),
             QStringLiteral("römische Zahl mit Punkt (z.B. \"III.\")")});
        g->addWidget(CoBMonatFormat, 0, 1);
        PnMonatName = Seite("PnMonatName", gruppe);
        auto *n = new QHBoxLayout(PnMonatName);
        n->setContentsMargins(0, 0, 0, 0);
        n->addWidget(new QLabel(QStringLiteral("Name:"), PnMonatName));
        CoBMonatName
            = Liste(PnMonatName, "CoBMonatName",
                    {QStringLiteral("Komplett"), QStringLiteral("nur ersten 3 Zeichen"),
                     QStringLiteral("nur ersten 2 Zeichen"), QStringLiteral("nur erstes Zeichen")});
        n->addWidget(CoBMonatName, 1);
        g->addWidget(PnMonatName, 1, 0, 1, 2);
        CBMonatGrossBst = Haken(QStringLiteral("In Großbuchstaben"), "CBMonatGrossBst", gruppe);
        g->addWidget(CBMonatGrossBst, 2, 0, 1, 2);
        s->addWidget(gruppe);
        s->addStretch(1);
    }
    TSKalWocheWK = Seite("TSKalWocheWK", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSKalWocheWK);
        s->addWidget(new QLabel(QStringLiteral("Format der Kalenderwoche:"), TSKalWocheWK));
        CoBKWFormat = Liste(
            TSKalWocheWK, "CoBKWFormat",
            {QStringLiteral("nur als Zahl"), QStringLiteral("nur als Zahl mit Vornull"),
             QStringLiteral("mit vorangest. \"KW\": \"KW 8\""),
             QStringLiteral("mit vorangest. \"KW\" und Vornull: \"KW 08\""),
             QStringLiteral("als x. Woche: \"8. Woche\""),
             QStringLiteral("als 0x.Woche: \"08. Woche\""), QStringLiteral("als x. KW: \"8. KW\""),
             QStringLiteral("als 0x. KW: \"08. KW\"")});
        s->addWidget(CoBKWFormat);
        auto *am = new QHBoxLayout;
        am->addWidget(new QLabel(QStringLiteral("Anzeige am:"), TSKalWocheWK));
        LUDKWAnzWoTag = new TListUpDown(TSKalWocheWK);
        LUDKWAnzWoTag->setObjectName(QStringLiteral("LUDKWAnzWoTag"));
        // The index is stored as it is, Montag as 0 and Sonntag as 6. Load holds a stored number
        // in that range before showing it.
        LUDKWAnzWoTag->SetItems({QStringLiteral("Montag"), QStringLiteral("Dienstag"),
                                 QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                 QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                                 QStringLiteral("Sonntag")});
        LUDKWAnzWoTag->SetWrap(true);
        LUDKWAnzWoTag->setMinimumSize(130, 24);
        am->addWidget(LUDKWAnzWoTag);
        am->addStretch(1);
        s->addLayout(am);
        s->addStretch(1);
    }
    TSJahrestag = Seite("TSJahrestag", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSJahrestag);
        CBTageBisJahresEnde = Haken(QStringLiteral("Zusätzlich Tage bis\nJahresende anzeigen"),
                                    "CBTageBisJahresEnde", TSJahrestag);
        s->addWidget(CBTageBisJahresEnde);
        s->addStretch(1);
    }
    TSNamenstage = Seite("TSNamenstage", PCTextInfos);
    {
        auto *g = new QGridLayout(TSNamenstage);
        g->addWidget(new QLabel(QStringLiteral("Auswahl:"), TSNamenstage), 0, 0);
        CoBNTArten = Liste(TSNamenstage, "CoBNTArten",
                           {QStringLiteral("Alle Vornamen"), QStringLiteral("Nur männliche"),
                            QStringLiteral("Nur weibliche")});
        g->addWidget(CoBNTArten, 0, 1, 1, 2);
        LbNTReihenfolge = new QLabel(QStringLiteral("Reihenfolge:"), TSNamenstage);
        LbNTReihenfolge->setObjectName(QStringLiteral("LbNTReihenfolge"));
        g->addWidget(LbNTReihenfolge, 1, 0);
        CoBNTReihenfolge
            = Liste(TSNamenstage, "CoBNTReihenfolge",
                    {QStringLiteral("Wie vorgefunden"), QStringLiteral("weibl. dann männli."),
                     QStringLiteral("männl. dann weibl.")});
        g->addWidget(CoBNTReihenfolge, 1, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Sortierung:"), TSNamenstage), 2, 0);
        CoBNTSortierung = Liste(TSNamenstage, "CoBNTSortierung",
                                {QStringLiteral("Wie festgelegt"), QStringLiteral("Alphabetisch")});
        g->addWidget(CoBNTSortierung, 2, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Nur die ersten "), TSNamenstage), 3, 0);
        IINTDieErsten = new TIntInput(TSNamenstage);
        IINTDieErsten->setObjectName(QStringLiteral("IINTDieErsten"));
        IINTDieErsten->SetMin(0);
        IINTDieErsten->SetMax(99);
        IINTDieErsten->SetValue(99);
        IINTDieErsten->setFixedSize(64, 24);
        g->addWidget(IINTDieErsten, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Namen"), TSNamenstage), 3, 2);
        g->setRowStretch(4, 1);
    }
    TSSternzeichen = Seite("TSSternzeichen", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSSternzeichen);
        GBSternzeichen
            = new QGroupBox(QStringLiteral("Sternzeichen: Anzeige von ..."), TSSternzeichen);
        GBSternzeichen->setObjectName(QStringLiteral("GBSternzeichen"));
        auto *g = new QVBoxLayout(GBSternzeichen);
        CBSZSymbol = Haken(QStringLiteral("Symbol"), "CBSZSymbol", GBSternzeichen);
        CBSZBezeichnung = Haken(QStringLiteral("Bezeichnung"), "CBSZBezeichnung", GBSternzeichen);
        CBSZBisDatum = Haken(QStringLiteral("bis Datum"), "CBSZBisDatum", GBSternzeichen);
        for (QCheckBox *box : {CBSZSymbol, CBSZBezeichnung, CBSZBisDatum})
            g->addWidget(box);
        s->addWidget(GBSternzeichen);
        s->addStretch(1);
    }
    TSKalWocheMK = Seite("TSKalWocheMK", PCTextInfos);
    {
        auto *s = new QVBoxLayout(TSKalWocheMK);
        CBKWPraefix = Haken(QStringLiteral("Angabe der Kalenderwoche\nmit vorangestelltem \"KW\""),
                            "CBKWPraefix", TSKalWocheMK);
        s->addWidget(CBKWPraefix);
        s->addStretch(1);
    }
    for (QWidget *seite : {TSNormal, TSTagesdatum, TSWochentag, TSMonat, TSKalWocheWK, TSJahrestag,
                           TSNamenstage, TSSternzeichen, TSKalWocheMK})
        PCTextInfos->addWidget(seite);

    // One alignment group for every page; it stays off the zodiac page.
    GBTextausrichtung = new QGroupBox(QStringLiteral("Textausrichtung:"), TSTagText);
    GBTextausrichtung->setObjectName(QStringLiteral("GBTextausrichtung"));
    {
        auto *g = new QGridLayout(GBTextausrichtung);
        g->addWidget(new QLabel(QStringLiteral("Horizontal:"), GBTextausrichtung), 0, 0);
        CoBAlignH
            = Liste(GBTextausrichtung, "CoBAlignH",
                    {QStringLiteral("Links"), QStringLiteral("Mitte"), QStringLiteral("Rechts")});
        g->addWidget(CoBAlignH, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Vertikal:"), GBTextausrichtung), 1, 0);
        CoBAlignV
            = Liste(GBTextausrichtung, "CoBAlignV",
                    {QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")});
        g->addWidget(CoBAlignV, 1, 1);
    }
    spalte->addWidget(GBTextausrichtung);
    spalte->addStretch(1);
    PCFeldInhalt->addTab(TSTagText, QStringLiteral("Text"));

    BindeListe(CoBAlignH, &TFraKalFeldInhalt::FInhaltInfo, &TTagInhaltInfo::AlignmentH);
    BindeListe(CoBAlignV, &TFraKalFeldInhalt::FInhaltInfo, &TTagInhaltInfo::AlignmentV);

    // The row's (or field's) formats.
    BindeListe(CoBTagDaFormat, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FTagDaFormat);
    BindeHaken(CBTagDaMonat, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FTagDaMonat);
    BindeListe(CoBWoTagName, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FWoTagName);
    BindeHaken(CBWoTagGrossBst, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FWoTagGrossBst);
    BindeListe(CoBMonatFormat, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FMonatFormat);
    // Wraps the handler that BindeListe has just set, so the call above must come first. The name
    // form is open only while the month is shown by name, and it follows the list even when the
    // wrapped handler writes nothing. The capture copies the old handler before the assignment
    // replaces it.
    CoBMonatFormat->OnChange = [this, schreibt = CoBMonatFormat->OnChange](QObject *Sender) {
        PnMonatName->setEnabled(CoBMonatFormat->currentIndex() == mfName);
        schreibt(Sender);
    };
    BindeListe(CoBMonatName, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FMonatName);
    BindeHaken(CBMonatGrossBst, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FMonatGrossBst);
    BindeListe(CoBKWFormat, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FKWFormat);
    LUDKWAnzWoTag->OnChange = [this](QObject *) {
        if (FUpdating || !FZellInhalte || LUDKWAnzWoTag->ItemIndex() < 0)
            return;
        FZellInhalte->FKWAnzWoTag = LUDKWAnzWoTag->ItemIndex();
        Changed();
    };
    BindeHaken(CBTageBisJahresEnde, &TFraKalFeldInhalt::FZellInhalte, &TZellInhalte::FTageBisJahresEnde);
    // The name day values lie in the calendar field or in the cell contents, depending on what is
    // bound. NTWerte finds them anew at every change; with nothing bound its pointers are null and
    // nothing is written. The three handlers below work the same way.
    CoBNTArten->OnChange = [this](QObject *) {
        const TNTWerte nt = NTWerte();
        if (FUpdating || !nt.Arten || CoBNTArten->currentIndex() < 0)
            return;
        *nt.Arten = TNTArten(CoBNTArten->currentIndex());
        UpdateNTReihenfolge();
        Changed();
    };
    CoBNTReihenfolge->OnChange = [this](QObject *) {
        const TNTWerte nt = NTWerte();
        if (FUpdating || !nt.Reihenfolge || CoBNTReihenfolge->currentIndex() < 0)
            return;
        *nt.Reihenfolge = TNTReihenfolge(CoBNTReihenfolge->currentIndex());
        Changed();
    };
    CoBNTSortierung->OnChange = [this](QObject *) {
        const TNTWerte nt = NTWerte();
        if (FUpdating || !nt.Alphabetisch || CoBNTSortierung->currentIndex() < 0)
            return;
        *nt.Alphabetisch = CoBNTSortierung->currentIndex() == 1;
        Changed();
    };
    IINTDieErsten->OnChangeValue = [this](QObject *) {
        const TNTWerte nt = NTWerte();
        if (FUpdating || !nt.DieErsten)
            return;
        const int32_t wert = IINTDieErsten->Value();
        // Numbers outside 0 to 99 are not stored. The range is tested first, so FEingaben.Neu is
        // not asked about a number that would be turned down in any case.
        if (wert < IINTDieErsten->Min() || wert > IINTDieErsten->Max()
            || !FEingaben.Neu(*IINTDieErsten))
            return;
        *nt.DieErsten = wert;
        Changed();
    };
    const std::pair<QCheckBox *, TSZAnzObjekt> zeichen[] = {
        {CBSZSymbol, szaoSymbol}, {CBSZBezeichnung, szaoBezeichng}, {CBSZBisDatum, szaoBisDatum}};
    // Each box puts its own object into the entry's set or takes it out, so the three combine
    // freely and one click leaves the other two as they are.
    for (const auto &[box, objekt] : zeichen)
        connect(box, &QCheckBox::clicked, this, [this, box = box, objekt = objekt] {
            if (FUpdating || !FInhaltInfo)
                return;
            if (box->isChecked())
                FInhaltInfo->SternZchnInclude(objekt);
            else
                FInhaltInfo->SternZchnExclude(objekt);
            Changed();
        });
    // This tick belongs to the calendar field itself and not to the cell contents. With a week
    // calendar bound FFeldKalender is null and a click writes nothing.
    BindeHaken(CBKWPraefix, &TFraKalFeldInhalt::FFeldKalender, &TFeldKalender::FKWPraefix);
}

void TFraKalFeldInhalt::CreateRahmen()
{
    TSTagRahmen = Seite("TSTagRahmen", PCFeldInhalt);
    auto *spalte = new QVBoxLayout(TSTagRahmen);
    PnRahmen = Seite("PnRahmen", TSTagRahmen);
    auto *g = new QGridLayout(PnRahmen);
    g->addWidget(new QLabel(QStringLiteral("Farbe:"), PnRahmen), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dicke (in mm):"), PnRahmen), 0, 2);
    const std::array<QString, 4> titel {QStringLiteral("links:"), QStringLiteral("oben:"),
                                        QStringLiteral("rechts:"), QStringLiteral("unten:")};
    const std::array<const char *, 4> name {"Links", "Oben", "Rechts", "Unten"};
    // The index runs left, top, right, bottom. The handlers below, LoadInhalt and
    // PaintRahmenVorschau use the same order for their arrays of lines, so it can only be changed
    // in all of them together.
    for (size_t i = 0; i < 4; ++i) {
        CBLinie[i] = new QCheckBox(titel[i], PnRahmen);
        CBLinie[i]->setObjectName(QStringLiteral("CBLinie%1").arg(QLatin1String(name[i])));
        CBoxLinie[i] = new TOrvColorBox(PnRahmen);
        CBoxLinie[i]->setObjectName(QStringLiteral("CBoxLinie%1").arg(QLatin1String(name[i])));
        CBoxLinie[i]->setMinimumSize(110, 26);
        CBoxLinie[i]->OnBtnClick = AskFrameColor;
        const QByteArray inputName
            = QStringLiteral("FILinie%1").arg(QLatin1String(name[i])).toLatin1();
        FILinie[i] = MakeFrameFloatInput(PnRahmen, inputName.constData(), 0.1, 1.0, 0.1, 1,
                                         QRect(0, 0, 70, 24));
        FILinie[i]->SetValue(0.1);
        g->addWidget(CBLinie[i], int(i) + 1, 0);
        g->addWidget(CBoxLinie[i], int(i) + 1, 1);
        g->addWidget(FILinie[i], int(i) + 1, 2);
    }
    spalte->addWidget(PnRahmen);
    PnRahmenVorschau = Seite("PnRahmenVorschau", TSTagRahmen);
    PnRahmenVorschau->setFixedSize(200, 120);
    PnRahmenVorschau->installEventFilter(this);
    spalte->addWidget(PnRahmenVorschau);
    spalte->addStretch(1);
    PCFeldInhalt->addTab(TSTagRahmen, QStringLiteral("Rahmen"));

    for (size_t i = 0; i < 4; ++i) {
        // Every edit redraws the preview; only one made by hand reaches the shown day's line.
        auto linie = [this, i]() -> TRahmenLinie * {
            // The redraw stands before the guard so that values set while loading reach the
            // preview as well.
            PnRahmenVorschau->update();
            if (FUpdating || !FInhaltInfo)
                return nullptr;
            TRahmenLinie *linien[] = {&FInhaltInfo->LinieLinks, &FInhaltInfo->LinieOben,
                                      &FInhaltInfo->LinieRechts, &FInhaltInfo->LinieUnten};
            return linien[i];
        };
        connect(CBLinie[i], &QCheckBox::clicked, this, [this, i, linie] {
            CBoxLinie[i]->SetEnabled(CBLinie[i]->isChecked());
            FILinie[i]->setEnabled(CBLinie[i]->isChecked());
            TRahmenLinie *l = linie();
            if (!l)
                return;
            l->Zeigen = CBLinie[i]->isChecked();
            Changed();
        });
        CBoxLinie[i]->OnChanged = [this, i, linie](QObject *) {
            TRahmenLinie *l = linie();
            if (!l)
                return;
            l->Farbe = CBoxLinie[i]->GPColor();
            Changed();
        };
        FILinie[i]->OnChangeValue = [this, i, linie](QObject *) {
            // linie() comes before the range test, so the preview follows the input even when its
            // value is then not stored.
            TRahmenLinie *l = linie();
            if (!l)
                return;
            const double wert = FILinie[i]->Value();
            if (wert < FILinie[i]->Min() || wert > FILinie[i]->Max() || !FEingaben.Neu(*FILinie[i]))
                return;
            // The input is in millimetres, the stored thickness in tenths of one: 0.3 is stored as
            // 3, and LoadInhalt divides by 10 to show 0.3 again. Rounding removes the small error
            // that a product such as 0.3 * 10 can carry.
            l->Dicke = float(Round(wert * 10));
            Changed();
        };
    }
}

void TFraKalFeldInhalt::CreateFuellung()
{
    TSFuellung = Seite("TSFuellung", PCFeldInhalt);
    auto *g = new QGridLayout(TSFuellung);
    const std::array<const char *, 4> name {"FraFuellungNo", "FraFuellungSa", "FraFuellungSo",
                                            "FraFuellungFe"};
    const std::array<QString, 4> titel {QStringLiteral("Füllung:"), QStringLiteral("Samstag:"),
                                        QStringLiteral("Sonntag:"), QStringLiteral("Feiertag:")};
    // Saturday, Sunday and holiday above, the normal days' fill last.
    const std::array<int, 4> platz {3, 0, 1, 2};
    for (size_t i = 0; i < 4; ++i) {
        FraFuellung[i] = new TFraFuellung3(TSFuellung);
        FraFuellung[i]->setObjectName(QLatin1String(name[i]));
        FraFuellung[i]->CPFuellung->SetCaption(titel[i]);
        // platz counts the cells of a grid two wide, so / 2 gives the row and % 2 the column:
        // Saturday in row 0, column 0; Sunday in row 0, column 1; holiday in row 1, column 0;
        // normal days, with 3, in row 1, column 1.
        g->addWidget(FraFuellung[i], platz[i] / 2, platz[i] % 2);
        // No value is written here. LoadInhalt gives each frame its fill through SetFillInfo, and
        // this handler only passes on that something changed.
        FraFuellung[i]->OnChange = [this](QObject *) {
            if (FUpdating || !FInhaltInfo)
                return;
            Changed();
        };
    }
    g->setRowStretch(2, 1);
    PCFeldInhalt->addTab(TSFuellung, QStringLiteral("Füllung"));
}

void TFraKalFeldInhalt::CreateBildAusr()
{
    TSBildAusr = Seite("TSBildAusr", PCFeldInhalt);
    auto *spalte = new QVBoxLayout(TSBildAusr);
    auto *text = new QLabel(QStringLiteral("Falls das auszugebende Bild die Ausgabefläche nicht "
                                           "komplett ausfüllt, dann wird das Bild im Bezug auf "
                                           "diese Fläche wie folgt ausgerichtet:"),
                            TSBildAusr);
    text->setWordWrap(true);
    spalte->addWidget(text);
    auto *gbH = new QGroupBox(QStringLiteral("Horizontale Ausrichtung:"), TSBildAusr);
    gbH->setObjectName(QStringLiteral("GBBildHAlign"));
    auto *h = new QVBoxLayout(gbH);
    RBBildLinks = Knopf(QStringLiteral("am linken Rand"), "RBBildLinks", gbH);
    RBBildHMitte = Knopf(QStringLiteral("zentriert"), "RBBildHMitte", gbH);
    RBBildRechts = Knopf(QStringLiteral("am rechten Rand"), "RBBildRechts", gbH);
    for (QRadioButton *k : {RBBildLinks, RBBildHMitte, RBBildRechts})
        h->addWidget(k);
    auto *gbV = new QGroupBox(QStringLiteral("Vertikale Ausrichtung:"), TSBildAusr);
    gbV->setObjectName(QStringLiteral("GBBildVAlign"));
    auto *v = new QVBoxLayout(gbV);
    RBBildOben = Knopf(QStringLiteral("am oberen Rand"), "RBBildOben", gbV);
    RBBildVMitte = Knopf(QStringLiteral("zentriert"), "RBBildVMitte", gbV);
    RBBildUnten = Knopf(QStringLiteral("am unteren Rand"), "RBBildUnten", gbV);
    for (QRadioButton *k : {RBBildOben, RBBildVMitte, RBBildUnten})
        v->addWidget(k);
    spalte->addWidget(gbH);
    spalte->addWidget(gbV);
    spalte->addStretch(1);
    PCFeldInhalt->addTab(TSBildAusr, QStringLiteral("Ausrichtung"));
    using TSetzt = void (TTagInhaltInfo::*)(TRectAlign);
    // Each button brings its setter and its value, so one handler serves all six. raNear is the
    // left or upper edge, raFar the right or lower one. The two setters take the same type, which
    // is what lets them share a table.
    const std::tuple<QRadioButton *, TSetzt, TRectAlign> knoepfe[] = {
        {RBBildLinks, &TTagInhaltInfo::SetBildHAlign, raNear},
        {RBBildHMitte, &TTagInhaltInfo::SetBildHAlign, raCenter},
        {RBBildRechts, &TTagInhaltInfo::SetBildHAlign, raFar},
        {RBBildOben, &TTagInhaltInfo::SetBildVAlign, raNear},
        {RBBildVMitte, &TTagInhaltInfo::SetBildVAlign, raCenter},
        {RBBildUnten, &TTagInhaltInfo::SetBildVAlign, raFar}};
    for (const auto &[knopf, setzt, wert] : knoepfe)
        connect(knopf, &QRadioButton::clicked, this, [this, setzt = setzt, wert = wert] {
            if (FUpdating || !FInhaltInfo)
                return;
            (FInhaltInfo->*setzt)(wert);
            Changed();
        });
}

// Sets the frame up for its place in a dialog. Tab types above kfttRessourcen are taken as the
// week calendar's, here as in FillListe and ListenAnzahl, so the order of that enumeration
// matters. FParentTabType must be set before FillListe reads it. FraSchrift may be null; it serves
// only as the first source of a replacement font in LoadInhalt.
void TFraKalFeldInhalt::InitFrame(TKalFeldTabType ParentTabType, TFraSchrift *FraSchrift)
{
    FParentTabType = ParentTabType;
    FFraSchrift = FraSchrift;
    const bool woche = ParentTabType > kfttRessourcen;
    if (woche)
        PCFeldInhalt->setTabVisible(PCFeldInhalt->indexOf(TSBildAusr), false);
    FraKalFeldLage->InitFrame(ParentTabType,
                              woche ? QStringLiteral("Datumsfeld") : QStringLiteral("Tagesfeld"));
    FillListe();
}

// Builds the list anew in display order, so that a row number is also the position used by
// InfoAnPosition. Clearing, ticking and choosing a row all make the list send signals, hence
// FUpdating. The ticks stay empty until Load sets them from the bound field.
void TFraKalFeldInhalt::FillListe()
{
    FUpdating = true;
    CLBInhalte->clear();
    const bool woche = FParentTabType > kfttRessourcen;
    const int32_t anzahl = woche ? WKInhaltAnzahl : TagInhaltAnzahl;
    for (int32_t pos = 0; pos < anzahl; ++pos) {
        const QString caption = woche ? WKInhaltCaption(WKInhaltReihenfolge[size_t(pos)])
                                      : TagInhaltCaption(TagInhaltReihenfolge[size_t(pos)]);
        auto *item = new QListWidgetItem(caption, CLBInhalte);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CLBInhalte->setCurrentRow(0);
    FAktPosition = 0;
    FUpdating = false;
}

int32_t TFraKalFeldInhalt::ListenAnzahl() const
{
    return FParentTabType > kfttRessourcen ? WKInhaltAnzahl : TagInhaltAnzahl;
}

// Turns a list row into the entry it stands for, or null for a row outside the list or with
// nothing bound. The length goes by the tab type, but the order array by the bound object.
// InitFrame and SetInfos must therefore name the same kind of calendar, or a row valid in one
// array could lie outside the other.
TTagInhaltInfo *TFraKalFeldInhalt::InfoAnPosition(int32_t Position) const
{
    if (Position < 0 || Position >= ListenAnzahl())
        return nullptr;
    if (IstKalender())
        return &FFeldKalender->TagInhaltInfos().Items(TagInhaltReihenfolge[size_t(Position)]);
    if (FZellInhalte)
        return &FZellInhalte->InhaltInfos().Items(WKInhaltReihenfolge[size_t(Position)]);
    return nullptr;
}

// Gives pointers to the four name day values of whichever object is bound, so that one set of
// handlers serves both kinds. All four are null when nothing is bound. They point into the bound
// object, so fetch them anew for each use and do not keep them.
TFraKalFeldInhalt::TNTWerte TFraKalFeldInhalt::NTWerte() const
{
    if (IstKalender())
        return {&FFeldKalender->FNTArten, &FFeldKalender->FNTReihenfolge,
                &FFeldKalender->FNTAlphabetisch, &FFeldKalender->FNTDieErsten};
    if (FZellInhalte)
        return {&FZellInhalte->FNTArten, &FZellInhalte->FNTReihenfolge,
                &FZellInhalte->FNTAlphabetisch, &FZellInhalte->FNTDieErsten};
    return {};
}

bool TFraKalFeldInhalt::Gezeigt() const
{
    return FInhaltInfo && FInhaltInfo->Anzeigen;
}

// The first entry stands for the whole cell. It has no text of its own, so UpdateEnabled closes
// its font and text controls, and the placement frame is switched to a mode of its own for it.
bool TFraKalFeldInhalt::Komplett() const
{
    return FAktPosition == 0;
}

// Binds a calendar field and releases any week calendar. With FInhaltInfo null the entry handlers
// write nothing until Load has chosen an entry, so a hidden frame cannot change the field bound
// before. FZellInhalte, now null, does the same for the format handlers.
void TFraKalFeldInhalt::SetInfos(TFeldKalender *FeldKalender)
{
    FFeldKalender = FeldKalender;
    FFeldKalBasis = FeldKalender;
    FFeldWochenKal = nullptr;
    FZellInhalte = nullptr;
    FInhaltInfo = nullptr;
    if (isVisible()) {
        // Must be cleared before Load, because UpdateEinheiten, which Load calls, returns at once
        // while the flag is set. showEvent keeps the same order.
        FMustUpdate = false;
        Load();
    } else {
        FMustUpdate = true;
    }
}

// The week calendar and the cell contents are both needed: the contents hold the entries and
// formats, the field its kind, the cell sizes and the separators. FFeldKalBasis is set for either
// kind of calendar, so that code needing only the common part does not have to tell them apart.
void TFraKalFeldInhalt::SetInfos(TFeldWochenKal *FeldWochenKal, TZellInhalte *ZellInhalte)
{
    FFeldKalender = nullptr;
    FFeldWochenKal = FeldWochenKal;
    FFeldKalBasis = FeldWochenKal;
    FZellInhalte = ZellInhalte;
    FInhaltInfo = nullptr;
    if (isVisible()) {
        FMustUpdate = false;
        Load();
    } else {
        FMustUpdate = true;
    }
}

// Makes up for a load that SetInfos put off because the frame was hidden. Several bindings in a
// row while hidden thus cost a single load, of the last one.
void TFraKalFeldInhalt::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate) {
        FMustUpdate = false;
        Load();
    }
}

void TFraKalFeldInhalt::Load()
{
    if (!IstKalender() && !FZellInhalte)
        return;
    FUpdating = true;
    for (int32_t pos = 0; pos < CLBInhalte->count(); ++pos)
        if (TTagInhaltInfo *info = InfoAnPosition(pos))
            CLBInhalte->item(pos)->setCheckState(info->Anzeigen ? Qt::Checked : Qt::Unchecked);
    // The test at the top makes sure that something is bound, so the four pointers are not null
    // here.
    const TNTWerte nt = NTWerte();
    ZeigeIndex(*CoBNTArten, *nt.Arten);
    ZeigeIndex(*CoBNTReihenfolge, *nt.Reihenfolge);
    CoBNTSortierung->setCurrentIndex(*nt.Alphabetisch ? 1 : 0);
    FEingaben.Zeige(*IINTDieErsten, *nt.DieErsten);
    // The formats of the week pages exist only in the cell contents. A calendar field has just the
    // prefix tick of the week number to show instead.
    if (FZellInhalte) {
        ZeigeIndex(*CoBTagDaFormat, FZellInhalte->FTagDaFormat);
        CBTagDaMonat->setChecked(FZellInhalte->FTagDaMonat);
        ZeigeIndex(*CoBWoTagName, FZellInhalte->FWoTagName);
        CBWoTagGrossBst->setChecked(FZellInhalte->FWoTagGrossBst);
        ZeigeIndex(*CoBMonatFormat, FZellInhalte->FMonatFormat);
        ZeigeIndex(*CoBMonatName, FZellInhalte->FMonatName);
        CBMonatGrossBst->setChecked(FZellInhalte->FMonatGrossBst);
        PnMonatName->setEnabled(FZellInhalte->FMonatFormat == mfName);
        ZeigeIndex(*CoBKWFormat, FZellInhalte->FKWFormat);
        // A stored 9 shows Sonntag and a stored -1 shows Montag. FUpdating is raised, so the held
        // number is not written back.
        LUDKWAnzWoTag->SetItemIndex(std::clamp(FZellInhalte->FKWAnzWoTag, 0, 6));
        CBTageBisJahresEnde->setChecked(FZellInhalte->FTageBisJahresEnde);
    } else {
        CBKWPraefix->setChecked(FFeldKalender->FKWPraefix);
    }
    // A fresh load opens at position 1, the first entry after the complete field. SelectPosition
    // is called by hand below, since the list would send no signal if row 1 were already current
    // and the handler is held off in any case.
    CLBInhalte->setCurrentRow(1);
    FUpdating = false;
    // FAktPosition still belongs to the entry chosen before, so the mode passed on here may be the
    // old one. LoadInhalt, reached through SelectPosition, sets the mode for the new entry with
    // SetKomplett.
    UpdateEinheiten();
    SelectPosition(1);
    if (!IstKalender())
        WoKalTypeChanged();
}

// Passes the stored counts to the placement frame again, for instance after another frame has
// changed the grid they share. With a load still pending nothing is done, because Load makes this
// call itself.
void TFraKalFeldInhalt::UpdateEinheiten()
{
    if (FMustUpdate)
        return;
    if (IstKalender())
        FraKalFeldLage->UpdateInfos(FFeldKalender->FHorzEinheiten, FFeldKalender->FVertEinheiten,
                                    Komplett());
    else if (FZellInhalte)
        FraKalFeldLage->UpdateInfos(FZellInhalte->FHorzEinheiten, FZellInhalte->FVertEinheiten,
                                    Komplett());
}

// The appointments entry can be used only in the two kinds tested here, and there only with
// FNurDatumsfeld set. Call this again whenever one of the two values changes. Only the list item
// is switched; the entry's stored tick stays, so it counts again when the kind is changed back.
void TFraKalFeldInhalt::WoKalTypeChanged()
{
    if (!FFeldWochenKal)
        return;
    const bool termine = (FFeldWochenKal->FKalenderType == wktWocheVert
                          || FFeldWochenKal->FKalenderType == wktHWocheVert)
        && FFeldWochenKal->FNurDatumsfeld;
    SetInhaltEnabled(WKInhaltPosition(wkiTermine), termine);
}

// Changing an item's flags makes the list send itemChanged, which would otherwise be taken for a
// tick by the user. FUpdating gets its former value back instead of false, so a caller that holds
// it goes on holding it. A position without an item is ignored.
void TFraKalFeldInhalt::SetInhaltEnabled(int32_t Position, bool Enabled)
{
    QListWidgetItem *item = CLBInhalte->item(Position);
    if (!item)
        return;
    const bool war = FUpdating;
    FUpdating = true;
    item->setFlags(Enabled ? item->flags() | Qt::ItemIsEnabled
                           : item->flags() & ~Qt::ItemIsEnabled);
    FUpdating = war;
}

void TFraKalFeldInhalt::SetEinhSelected(const TRect &Value)
{
    FraKalFeldLage->SetEinhSelected(Value);
}

void TFraKalFeldInhalt::SetLageEnabled(bool Value)
{
    FraKalFeldLage->SetLageEnabled(Value);
}

// Makes one entry the edited one. FInhaltInfo and the kind must be set before LoadInhalt, which
// reads them for the text page, the separator and the enabling. An unknown position changes
// nothing, so the former entry stays chosen. Choosing the same row again is allowed and simply
// loads it afresh.
void TFraKalFeldInhalt::SelectPosition(int32_t Position)
{
    TTagInhaltInfo *info = InfoAnPosition(Position);
    if (!info)
        return;
    FAktPosition = Position;
    FInhaltInfo = info;
    if (IstKalender()) {
        FTagInhaltIndex = TagInhaltReihenfolge[size_t(Position)];
        // FAktInhalt holds a number from one enumeration or the other. It means something only
        // together with IstKalender(), which is why UpdateEnabled compares it through a function
        // that chooses the side.
        FAktInhalt = FTagInhaltIndex;
    } else {
        FWKInhaltIndex = WKInhaltReihenfolge[size_t(Position)];
        FAktInhalt = FWKInhaltIndex;
    }
    // Needed when the call does not come from a click in the list. FUpdating keeps the row change
    // from calling this method a second time.
    if (CLBInhalte->currentRow() != Position) {
        const bool war = FUpdating;
        FUpdating = true;
        CLBInhalte->setCurrentRow(Position);
        FUpdating = war;
    }
    LoadInhalt();
}

// Fills the four style lists for another font and tries to keep each one's choice. The bits must
// be read before clear(), which loses the selection; a list with nothing selected counts as 0,
// neither bold nor italic.
void TFraKalFeldInhalt::FillStyles(const QString &FontName)
{
    for (TDataComboBox *box : CoBStyle) {
        const int32_t bits = box->currentIndex() >= 0 ? GetComboFontStyle(*box) : 0;
        box->clear();
        FillFontStyles(FontName, box->Items());
        SetComboFontStyle(*box, bits);
    }
}

// Shows the entry in FInhaltInfo on every tab, including those UpdateTabs hides. Values are filled
// under FUpdating; the enabling, the separator, the tabs and the placement mode follow after it,
// as they depend on the ticks just set. The flag ends up false and is not restored, so a caller
// must not count on its own hold lasting beyond this call.
void TFraKalFeldInhalt::LoadInhalt()
{
    TTagInhaltInfo *info = FInhaltInfo;
    FUpdating = true;
    FraKalFeldLage->SetEinhSelected(ZuTRect(info->Zelle));

    CBTagSchriftArt->setChecked(info->SArtEigen);
    int32_t index = CoBTagSchriftArt->Items().IndexOf(info->SArt);
    // A font that is not installed shows the field's font; the stored name stays.
    if (index < 0) {
        QString ersatz;
        // The font chosen in the dialog's font frame comes first, then the field's own text font.
        // If neither is in the list the index stays -1 and no font is selected.
        if (FFraSchrift)
            ersatz = FFraSchrift->CBFontName->currentText();
        if (ersatz.isEmpty() && FFeldKalBasis)
            ersatz = FFeldKalBasis->TextFontInfo().Name();
        index = CoBTagSchriftArt->Items().IndexOf(ersatz);
    }
    CoBTagSchriftArt->setCurrentIndex(index);
    const QString schrift = CoBTagSchriftArt->currentText();
    for (TDataComboBox *box : CoBStyle)
        box->clear();
    for (size_t k = 0; k < 4; ++k) {
        FillFontStyles(schrift, CoBStyle[k]->Items());
        // Builds the same bits that the style handler takes apart: bold 1, italic 2, both 3.
        SetComboFontStyle(*CoBStyle[k],
                          (info->SStyle[TagArten[k]].Contains(fsBold) ? 1 : 0)
                              | (info->SStyle[TagArten[k]].Contains(fsItalic) ? 2 : 0));
        CBStyle[k]->setChecked(info->SStyleEigen[TagArten[k]]);
        CBFarbe[k]->setChecked(info->SFarbeEigen[TagArten[k]]);
        CBoxFarbe[k]->SetGPColor(info->SFarbe[TagArten[k]]);
    }
    CBTagSchriftGroesse->setChecked(info->SGroesseEigen);
    FEingaben.Zeige(*FITagSchriftGroesse, info->SGroesse);

    // An angle other than 90 or 270 shows as normal. The stored angle is not touched until one of
    // the buttons is clicked. Comparing floats exactly works here, since both numbers have an
    // exact float form.
    if (info->Angle == 90.0f)
        RBUntenNachOben->setChecked(true);
    else if (info->Angle == 270.0f)
        RBObenNachUnten->setChecked(true);
    else
        RBRichtungNormal->setChecked(true);
    ZeigeIndex(*CoBAlignH, info->AlignmentH);
    ZeigeIndex(*CoBAlignV, info->AlignmentV);
    CBKeinTerminText->setChecked(info->KeinTerminText);
    if (IstKalender()) {
        CBSZSymbol->setChecked(info->Sternzeichen.Contains(szaoSymbol));
        CBSZBezeichnung->setChecked(info->Sternzeichen.Contains(szaoBezeichng));
        CBSZBisDatum->setChecked(info->Sternzeichen.Contains(szaoBisDatum));
    }
    // Each value that is neither raNear nor raFar shows as centred, so one button of each group is
    // set in every case.
    const TRectAlign h = info->BildHAlign();
    (h == raNear ? RBBildLinks : h == raFar ? RBBildRechts : RBBildHMitte)->setChecked(true);
    const TRectAlign v = info->BildVAlign();
    (v == raNear ? RBBildOben : v == raFar ? RBBildUnten : RBBildVMitte)->setChecked(true);

    const TRahmenLinie *linien[]
        = {&info->LinieLinks, &info->LinieOben, &info->LinieRechts, &info->LinieUnten};
    for (size_t i = 0; i < 4; ++i) {
        CBLinie[i]->setChecked(linien[i]->Zeigen);
        FEingaben.Zeige(*FILinie[i], double(linien[i]->Dicke) / 10);
        CBoxLinie[i]->SetGPColor(linien[i]->Farbe);
    }
    TLayoutBereich *bereich = FFeldKalBasis ? FFeldKalBasis->Bereich() : nullptr;
    for (size_t k = 0; k < 4; ++k)
        FraFuellung[k]->SetFillInfo(info->Fuellung(TagArten[k]).Fuellung(), false, bereich);
    LoadTextSeite();
    FUpdating = false;

    UpdateEnabled();
    LoadTrenner();
    UpdateTabs();
    FraKalFeldLage->SetKomplett(Komplett());
    PnRahmenVorschau->update();
}

// Chooses the text page for the current content. Contents without a case of their own get
// TSNormal, where LoadTrenner then decides which parts are seen. The kind of calendar is asked
// first, because only one of the two index fields was set for the current binding.
void TFraKalFeldInhalt::LoadTextSeite()
{
    QWidget *seite = TSNormal;
    if (IstKalender()) {
        switch (FTagInhaltIndex) {
        case tiSZeichen:
            seite = TSSternzeichen;
            break;
        case tiKalWoche:
            seite = TSKalWocheMK;
            break;
        case tiNamenstag:
            seite = TSNamenstage;
            break;
        default:
            break;
        }
    } else {
        switch (FWKInhaltIndex) {
        case wkiDatum:
            seite = TSTagesdatum;
            break;
        case wkiWoTag:
            seite = TSWochentag;
            break;
        case wkiMonat:
            seite = TSMonat;
            break;
        case wkiKalWoche:
            seite = TSKalWocheWK;
            break;
        case wkiJahresTag:
            seite = TSJahrestag;
            break;
        case wkiNamenstag:
            seite = TSNamenstage;
            break;
        default:
            break;
        }
    }
    PCTextInfos->setCurrentWidget(seite);
    GBTextausrichtung->setVisible(seite != TSSternzeichen);
}

// Finds the separator of the current content, or null if it has none. The string belongs to the
// field and not to the entry, so a separator changed in one date row of a week calendar holds for
// the other row of that field too. The pointer leads into the field; StoreTrenner writes through
// it.
QString *TFraKalFeldInhalt::Trenner() const
{
    if (!FFeldKalBasis)
        return nullptr;
    TInfoTrenner &t = FFeldKalBasis->InfoTrenner();
    if (IstKalender()) {
        switch (FTagInhaltIndex) {
        case tiFeiertag:
            return &t.FeiertageTrenner;
        case tiSondertag:
            return &t.SondertageTrenner;
        case tiFesttag:
            return &t.FesttageTrenner;
        case tiWTermin:
            return &t.WTermineTrenner;
        case tiETermin:
            return &t.ETermineTrenner;
        default:
            return nullptr;
        }
    }
    switch (FWKInhaltIndex) {
    case wkiFeiertag:
        return &t.FeiertageTrenner;
    case wkiSondertag:
        return &t.SondertageTrenner;
    case wkiFesttag:
        return &t.FesttageTrenner;
    default:
        return nullptr;
    }
}

// Shows the separator panel only for public holidays, special days and festive days, and the
// appointments tick only for the calendar field's two appointment kinds. For tiFeiertag the label
// reads "Mehrere Feiertage am gleichen Tag trennen durch:". For other contents it returns early
// and leaves the hidden controls with their old values, so they say nothing about the current
// entry then.
void TFraKalFeldInhalt::LoadTrenner()
{
    QString wort;
    const int32_t art = IstKalender() ? int32_t(FTagInhaltIndex) : int32_t(FWKInhaltIndex);
    const bool kal = IstKalender();
    if ((kal && art == tiFeiertag) || (!kal && art == wkiFeiertag))
        wort = QStringLiteral("Feiertage");
    else if ((kal && art == tiSondertag) || (!kal && art == wkiSondertag))
        wort = QStringLiteral("Sondertage");
    else if ((kal && art == tiFesttag) || (!kal && art == wkiFesttag))
        wort = QStringLiteral("Festtage");
    const bool termine = kal && (art == tiWTermin || art == tiETermin);
    PnTrenner->setVisible(!wort.isEmpty());
    CBKeinTerminText->setVisible(termine);
    if (wort.isEmpty())
        return;
    LbTrenner->setText(QStringLiteral("Mehrere %1 am\ngleichen Tag trennen durch:").arg(wort));
    const QString *trenner = Trenner();
    FUpdating = true;
    // The line separator is one fixed text, recognised by comparison. Everything else, an empty
    // text included, counts as separating characters and goes into the edit with its spaces made
    // visible.
    if (trenner && *trenner == ZeilenTrenner) {
        RBZeilenTrenner->setChecked(true);
        EdtTrenner->clear();
    } else {
        RBZeichenTrenner->setChecked(true);
        EdtTrenner->setText(trenner ? TrennerAnzeige(*trenner) : QString());
    }
    PnZeichenTrenner->setEnabled(RBZeichenTrenner->isChecked());
    FUpdating = false;
}

// Every way of editing the separator ends here: the two buttons, typing, the space key and the
// choice of a special character. The value is read from the controls, so they must hold the new
// state before the call. Contents without a separator are neither written nor reported.
void TFraKalFeldInhalt::StoreTrenner()
{
    QString *trenner = Trenner();
    if (!trenner)
        return;
    *trenner = RBZeilenTrenner->isChecked() ? ZeilenTrenner : TrennerWert(EdtTrenner->text());
    Changed();
}

void TFraKalFeldInhalt::SonderzeichenClick()
{
    if (!FInhaltInfo || !FFeldKalBasis)
        return;
    // The entry's own font counts only while its tick is set; otherwise the dialog gets the
    // field's text font.
    QString fontName
        = FInhaltInfo->SArtEigen ? FInhaltInfo->SArt : FFeldKalBasis->TextFontInfo().Name();
    QChar zeichen;
    if (DlgSonderzeichen().Execute(fontName, zeichen, false, false) == TDlgSonderzeichen::mrCancel)
        return;
    // One change: the insertion's own edit report is not taken.
    FUpdating = true;
    EdtTrenner->insert(TrennerAnzeige(QString(zeichen)));
    FUpdating = false;
    StoreTrenner();
}

// Draws the border preview in place of the plain widget and catches the space key in the
// separator's edit. Returning true ends the handling: the preview does not run a paint step of its
// own, and the edit never sees the key, which would put a real space next to the soft hyphen.
// Everything else goes on to QWidget.
bool TFraKalFeldInhalt::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PnRahmenVorschau && Event->type() == QEvent::Paint) {
        QPainter painter(PnRahmenVorschau);
        PaintRahmenVorschau(painter, PnRahmenVorschau->rect());
        return true;
    }
    if (Watched == EdtTrenner && Event->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(Event);
        // Only the plain key is caught. A space that arrives another way, for instance by pasting,
        // is replaced in the textEdited handler.
        if (taste->key() == Qt::Key_Space && taste->modifiers() == Qt::NoModifier) {
            const bool warUpdating = FUpdating;
            // insert() emits textEdited, whose handler would store the text as well. Holding it
            // off leaves the one StoreTrenner below, and so a single report for one key.
            FUpdating = true;
            EdtTrenner->insert(QString(WeichesTrennzeichen));
            FUpdating = warUpdating;
            if (!FUpdating)
                StoreTrenner();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// Paints straight from the controls and not from the entry, so the preview also shows values that
// have not been stored. With the fixed size of 200 by 120 the white area starts at 5, 5 and
// measures 190 by 110; the inner rectangle starts at 15, 15 and measures 170 by 90. The guide
// lines therefore run at x 15 and 185 and at y 15 and 105.
void TFraKalFeldInhalt::PaintRahmenVorschau(QPainter &Painter, const QRect &Client) const
{
    Painter.fillRect(Client, palette().color(QPalette::Window));
    const QRect weiss = Client.adjusted(5, 5, -5, -5);
    Painter.fillRect(weiss, Qt::white);
    const QRect innen = weiss.adjusted(10, 10, -10, -10);
    // Guide lines across the whole white area at the inner rectangle's edges.
    Painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    const int32_t l = innen.left();
    const int32_t t = innen.top();
    // QRect::right() lies one less than left() plus width(), here 184 and not 185. Taking the sum
    // puts the line just outside the inner rectangle; the bottom edge is treated alike.
    const int32_t r = innen.left() + innen.width();
    const int32_t b = innen.top() + innen.height();
    Painter.drawLine(l, weiss.top(), l, weiss.bottom());
    Painter.drawLine(r, weiss.top(), r, weiss.bottom());
    Painter.drawLine(weiss.left(), t, weiss.right(), t);
    Painter.drawLine(weiss.left(), b, weiss.right(), b);
    const std::array<QLine, 4> seiten {QLine(l, t, l, b), QLine(l, t, r, t), QLine(r, t, r, b),
                                       QLine(l, b, r, b)};
    for (size_t i = 0; i < 4; ++i) {
        if (!CBLinie[i]->isChecked())
            continue;
        // One tenth of a millimetre is drawn as one pixel, so 0.3 gives a pen 3 wide and 1.0 one
        // of 10. The lower limit matters because Qt draws a pen of width 0 as a hairline and not
        // as nothing.
        const int32_t breite = std::max<int32_t>(1, int32_t(Round(FILinie[i]->Value() * 10)));
        QPen stift(QColor::fromRgba(CBoxLinie[i]->GPColor()), breite);
        stift.setCapStyle(Qt::FlatCap);
        Painter.setPen(stift);
        Painter.drawLine(seiten[i]);
    }
}

// The order of male and female names has a meaning only when both are shown, so its list is open
// only for "Alle Vornamen".
void TFraKalFeldInhalt::UpdateNTReihenfolge()
{
    const bool alle = CoBNTArten->currentIndex() == ntaAlle;
    LbNTReihenfolge->setEnabled(alle);
    CoBNTReihenfolge->setEnabled(alle);
}

// Works out the enabling of all tabs from the entry's tick, its kind and the state of the
// dependent ticks. It writes nothing into the field and can be repeated at will. The order
// matters: the groups come first, because the colour boxes below ask whether their group is
// enabled. It must run after the ticks have been filled.
void TFraKalFeldInhalt::UpdateEnabled()
{
    const bool gezeigt = Gezeigt();
    const bool textlich = gezeigt && !Komplett();
    const bool kal = IstKalender();
    const int32_t art = FAktInhalt;
    // The two enumerations number the same content differently, so each test names both values and
    // the bound calendar decides which one is compared.
    auto ist = [&](TTagInhalt K, TWKInhalt W) {
        return kal ? art == K : art == W;
    };
    // Day number, weekday and day of the year are the contents for which a font for Saturdays,
    // Sundays and holidays can be set. All others use the normal group for every day.
    const bool tagArt
        = ist(tiDatum, wkiDatum) || ist(tiWoTag, wkiWoTag) || ist(tiJahresTag, wkiJahresTag);

    TSTagSchrift->setEnabled(textlich);
    GBTextrichtung->setEnabled(textlich);
    GBTextausrichtung->setEnabled(textlich);
    PnTrenner->setEnabled(textlich);
    CBTagSchriftGroesse->setEnabled(textlich);
    CBTagSchriftArt->setEnabled(textlich && !ist(tiMPhasen, wkiMPhasen));
    GBTag[0]->setEnabled(textlich);
    for (size_t k = 1; k < 4; ++k)
        GBTag[k]->setEnabled(gezeigt && tagArt);

    PnRahmen->setEnabled(gezeigt);
    FraKalFeldLage->SetLageEnabled(gezeigt);
    for (QWidget *seite :
         {TSTagesdatum, TSWochentag, TSNamenstage, TSMonat, TSKalWocheWK, TSKalWocheMK})
        seite->setEnabled(gezeigt);
    CBTageBisJahresEnde->setEnabled(gezeigt);
    CBKeinTerminText->setEnabled(gezeigt);

    // A separate fill for Saturday, Sunday and holiday is offered for the complete field and for
    // the three contents of tagArt.
    const bool fuellTage = gezeigt && (Komplett() || tagArt);
    if (kal) {
        FraFuellung[0]->SetEnabled(gezeigt && art != tiSZeichen);
        for (size_t k = 1; k < 4; ++k)
            FraFuellung[k]->SetEnabled(fuellTage);
    } else {
        // The week calendar has three contents that consist of a fill alone. For wkiFuellungSa the
        // normal frame is closed and the Saturday frame open, while those for Sunday and holiday
        // stay closed.
        FraFuellung[0]->SetEnabled(gezeigt && art != wkiFuellungSa && art != wkiFuellungSo
                                   && art != wkiFuellungFe);
        FraFuellung[1]->SetEnabled(fuellTage || art == wkiFuellungSa);
        FraFuellung[2]->SetEnabled(fuellTage || art == wkiFuellungSo);
        FraFuellung[3]->SetEnabled(fuellTage || art == wkiFuellungFe);
    }
    GBSternzeichen->setEnabled(kal && gezeigt && art == tiSZeichen);

    // The dependent controls follow their own ticks again.
    CoBTagSchriftArt->setEnabled(CBTagSchriftArt->isChecked());
    FITagSchriftGroesse->setEnabled(CBTagSchriftGroesse->isChecked());
    for (size_t k = 0; k < 4; ++k) {
        // isEnabled() also counts the parents, so a colour box closes with its group and with the
        // whole font page. The style lists need only their own tick, because Qt disables them
        // together with their parent.
        CBoxFarbe[k]->SetEnabled(CBFarbe[k]->isChecked() && GBTag[k]->isEnabled());
        CoBStyle[k]->setEnabled(CBStyle[k]->isChecked());
        CBoxLinie[k]->SetEnabled(CBLinie[k]->isChecked() && PnRahmen->isEnabled());
        FILinie[k]->setEnabled(CBLinie[k]->isChecked());
    }
    PnZeichenTrenner->setEnabled(RBZeichenTrenner->isChecked());
    UpdateNTReihenfolge();
}

// Shows only the tabs that make sense for the current content. The placement tab is never hidden
// here, which makes it the place to fall back to. Every branch states each of the other tabs,
// shown or hidden, because they still have the state left by the content chosen before.
void TFraKalFeldInhalt::UpdateTabs()
{
    auto zeige = [this](QWidget *Seite, bool Sichtbar) {
        PCFeldInhalt->setTabVisible(PCFeldInhalt->indexOf(Seite), Sichtbar);
    };
    if (IstKalender()) {
        const TTagInhalt art = FTagInhaltIndex;
        if (art == tiBild || art == tiFesttagBild || art == tiFeierBild || art == tiSonderBild) {
            // Moving to the placement tab first keeps the tab widget from choosing a neighbour by
            // itself when the shown tab is hidden.
            PCFeldInhalt->setCurrentWidget(TSLage);
            zeige(TSTagSchrift, false);
            zeige(TSTagText, false);
            zeige(TSBildAusr, true);
            zeige(TSFuellung, true);
            zeige(TSTagRahmen, true);
        } else if (art == tiZTermin) {
            PCFeldInhalt->setCurrentWidget(TSLage);
            for (QWidget *seite : {TSTagSchrift, TSTagText, TSTagRahmen, TSFuellung, TSBildAusr})
                zeige(seite, false);
        } else {
            zeige(TSBildAusr, false);
            for (QWidget *seite : {TSTagSchrift, TSTagText, TSFuellung, TSTagRahmen})
                zeige(seite, true);
        }
    } else {
        const TWKInhalt art = FWKInhaltIndex;
        // All four start as shown and the special kinds take away: the complete field and the
        // three pure fills have no font and no text, wkiTermine keeps only the border, and
        // wkiZTermine leaves the placement tab alone.
        bool schrift = true, text = true, fuellung = true, rahmen = true;
        if (art == wkiKomplett || art == wkiFuellungSa || art == wkiFuellungSo
            || art == wkiFuellungFe) {
            schrift = text = false;
        } else if (art == wkiTermine) {
            schrift = text = fuellung = false;
        } else if (art == wkiZTermine) {
            schrift = text = fuellung = rahmen = false;
        }
        zeige(TSTagSchrift, schrift);
        zeige(TSTagText, text);
        zeige(TSFuellung, fuellung);
        zeige(TSTagRahmen, rahmen);
        zeige(TSBildAusr, false);
    }
    // The week calendar's branch does not change the current tab itself, so one that has just been
    // hidden is left here. A tab that is still visible stays chosen from one content to the next.
    if (!PCFeldInhalt->isTabVisible(PCFeldInhalt->currentIndex()))
        PCFeldInhalt->setCurrentWidget(TSLage);
}

void TFraKalFeldInhalt::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
