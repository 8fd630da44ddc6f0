/*
 * Edits two language records side by side, months at index 0 and weekdays at index 1, through one
 * loop that builds the same controls for both. A language choice goes through Gewaehlt, which
 * recounts the languages and limits the number of rows; row count and separator are written by
 * their own handlers. Changes go into FSprachen at once and repaint the preview, which asks
 * VorschauText for its text. Execute copies the records out after acceptance.
 */
#include "dialogs/data/OPV_SprachenDlg.h"

#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "dialogs/data/DatenDlgBausteine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

class TDlgSprachen::TVorschau : public QWidget
{
public:
    TVorschau(TDlgSprachen &Dialog, int Art, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
        , FArt(Art)
    {
        setMinimumSize(220, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // Fetches the text at paint time, so update() is enough after a change and the widget
        // keeps no copy that could go stale. Line breaks in the text start new rows.
        painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter,
                         FDialog.VorschauText(FArt));
    }

private:
    TDlgSprachen &FDialog;
    int FArt;
};

TDlgSprachen::TDlgSprachen(const TSprachenInfo &Monate, const TSprachenInfo &Tage, QWidget *Parent)
    : QDialog(Parent)
    , FSprachen {Monate, Tage}
{
    setObjectName(QStringLiteral("DlgSprachen"));
    setWindowTitle(QStringLiteral("Sprachen ..."));
    setProperty("HelpContext", 2522);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *haupt = new QVBoxLayout(this);
    auto *gruppen = new QHBoxLayout();
    // Object names are built from these, as in CBMonSprache1 or EdtTagTrenner; slots count from 0,
    // the combo names and labels from 1.
    static const char *const prefix[2] = {"Mon", "Tag"};
    for (int art = 0; art < 2; ++art) {
        auto *box = new QGroupBox(
            art == 0 ? QStringLiteral("Monate:") : QStringLiteral("Wochentage:"), this);
        box->setObjectName(QStringLiteral("GB%1").arg(QLatin1String(prefix[art])));
        auto *gitter = new QGridLayout(box);
        TStrings sprachen;
        for (int slot = 0; slot < 8; ++slot) {
            if (art == 0)
                FuelleMonatSprachen(sprachen, slot > 0, false);
            else
                FuelleTagSprachen(sprachen, slot > 0, false);
            auto *combo = new TDataComboBox(box);
            combo->setObjectName(
                QStringLiteral("CB%1Sprache%2").arg(QLatin1String(prefix[art])).arg(slot + 1));
            combo->setProperty("Tag", slot);
            for (int32_t i = 0; i < sprachen.Count(); ++i)
                combo->Items().AddObject(sprachen.Strings(i), sprachen.Objects(i));
            // Set before the signal is connected: Gewaehlt uses IIZeilen and PBVorschau of this
            // side, which are still null here.
            combo->SetValue(FSprachen[size_t(art)].siSprache[size_t(slot)]);
            CBSprache[size_t(art)][size_t(slot)] = combo;
            gitter->addWidget(new QLabel(QStringLiteral("%1. Sprache:").arg(slot + 1), box), slot,
                              0);
            gitter->addWidget(combo, slot, 1, 1, 2);
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, art, slot] { Gewaehlt(art, slot); });
        }
        auto *zeilen = new QHBoxLayout();
        zeilen->addWidget(new QLabel(QStringLiteral("Namen auf"), box));
        auto *input = new TIntInput(box);
        input->setObjectName(QStringLiteral("II%1Zeilen").arg(QLatin1String(prefix[art])));
        input->SetMin(1);
        // There can be no more rows than languages; the clamp keeps the range valid for a record
        // with a count of 0.
        input->SetMax(std::clamp(FSprachen[size_t(art)].siSprachen, 1, 8));
        input->AutoRange = true;
        input->SetShowScrollbar(false);
        input->SetValue(FSprachen[size_t(art)].siZeilen);
        input->setFixedSize(48, 22);
        IIZeilen[size_t(art)] = input;
        zeilen->addWidget(input);
        zeilen->addWidget(new QLabel(QStringLiteral("Zeilen aufteilen"), box));
        zeilen->addStretch(1);
        gitter->addLayout(zeilen, 8, 0, 1, 3);
        gitter->addWidget(
            new QLabel(QStringLiteral("Trenner zwischen den Namen einer Zeile:"), box), 9, 0, 1, 2);
        auto *trenner = new QLineEdit(box);
        trenner->setObjectName(QStringLiteral("Edt%1Trenner").arg(QLatin1String(prefix[art])));
        trenner->setMaxLength(5);
        // A stored separator longer than five characters shows cut, while the record keeps the
        // full one until the field is edited.
        trenner->setText(FSprachen[size_t(art)].siTrenner);
        trenner->setFixedWidth(60);
        EdtTrenner[size_t(art)] = trenner;
        gitter->addWidget(trenner, 9, 2);
        auto *vorschau = new TVorschau(*this, art, box);
        vorschau->setObjectName(QStringLiteral("PB%1Vorschau").arg(QLatin1String(prefix[art])));
        PBVorschau[size_t(art)] = vorschau;
        gitter->addWidget(vorschau, 10, 0, 1, 3);
        // FLaedt is set while Gewaehlt adjusts the field itself, so the handler then leaves the
        // record alone.
        input->OnChangeValue = [this, art](QObject *) {
            if (FLaedt)
                return;
            FSprachen[size_t(art)].siZeilen = IIZeilen[size_t(art)]->Value();
            PBVorschau[size_t(art)]->update();
        };
        connect(trenner, &QLineEdit::textChanged, this, [this, art](const QString &Text) {
            FSprachen[size_t(art)].siTrenner = Text;
            PBVorschau[size_t(art)]->update();
        });
        gruppen->addWidget(box);
    }
    haupt->addLayout(gruppen);
    auto *knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    BtnOK = NeuerKnopf(this, QStringLiteral("BtnOK"), QStringLiteral("Übernehmen"));
    BtnCancel = NeuerKnopf(this, QStringLiteral("BtnCancel"), QStringLiteral("Verwerfen"));
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("Hilfe"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    knoepfe->addWidget(BtnHilfe);
    haupt->addLayout(knoepfe);
    // Execute takes 6 as acceptance; 7 drops the edited copies.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(6); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(7); });
}

TDlgSprachen::~TDlgSprachen() = default;

bool TDlgSprachen::Execute(TSprachenInfo &Monate, TSprachenInfo &Tage, QWidget *Parent)
{
    TDlgSprachen dialog(Monate, Tage, Parent);
    if (ZeigeDatenDialog(dialog) != 6)
        return false;
    Monate = dialog.FSprachen[0];
    Tage = dialog.FSprachen[1];
    return true;
}

void TDlgSprachen::Gewaehlt(int Art, int Slot)
{
    TSprachenInfo &info = FSprachen[size_t(Art)];
    // A negative value from the combo becomes 0; the bare cast would turn -1 into 255.
    info.siSprache[size_t(Slot)]
        = uint8_t(std::max(0, CBSprache[size_t(Art)][size_t(Slot)]->Value()));
    // The first slot always counts, the seven others from SpracheErste upwards. Gaps are allowed:
    // slots 0, 2 and 5 in use make three languages.
    int32_t anzahl = 1;
    for (size_t i = 1; i < 8; ++i)
        if (info.siSprache[i] >= SpracheErste)
            ++anzahl;
    info.siSprachen = anzahl;
    // Rows shrink with the languages, so 4 rows become 3 when a fourth language is dropped; adding
    // a language does not raise them again.
    if (info.siZeilen > anzahl)
        info.siZeilen = anzahl;
    // The flag keeps the handler from writing an intermediate value over siZeilen while the new
    // limit and value are set. As the handler then skips its repaint, the update below is needed
    // in any case.
    FLaedt = true;
    IIZeilen[size_t(Art)]->SetMax(anzahl);
    IIZeilen[size_t(Art)]->SetValue(info.siZeilen);
    FLaedt = false;
    PBVorschau[size_t(Art)]->update();
}

QString TDlgSprachen::VorschauText(int Art) const
{
    // The month goes in as 1 to 12, the weekday as 0 to 6: DayOfWeek 7 becomes 6.
    QString text = Art == 0
        ? MonatText(std::clamp(CurrentDate().Month, 1, 12), FSprachen[0], mfName, false, mnKomplett)
        : WoTagText(std::clamp(CurrentDate().DayOfWeek, 1, 7) - 1, FSprachen[1], tnKomplett, false);
    // Rows are parted by "\n\r" as the calendar prints them; the preview breaks at "\n".
    return text.remove(QLatin1Char('\r'));
}

} // namespace opv
