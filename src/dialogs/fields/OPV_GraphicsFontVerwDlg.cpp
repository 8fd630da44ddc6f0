/*
 * Runs a modal dialog around the shared pool of graphic fonts. FillList stores each pool font's
 * pointer in its list entry; the delegate paints entries through that pointer, and
 * SelectionChanged hands it to FGraphicFont and to the preview. The buttons pass a new or the
 * selected font to EditFont. The dialog only borrows listed fonts, so its pointers hold just as
 * long as the pool keeps them, and Execute refills the list at every call.
 */
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"

#include "base/SortList.h"
#include "controls/ImgButtons.h"
#include "fields/GraphicFonts.h"
#include "fields/GraphicsFontsDlg.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>

namespace opv {

namespace {

constexpr int32_t HelpFontVerw = 121;

// Each font draws its own entry: a sample in the font and its name.
class TFontListItem : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The font travels as a plain pointer in the entry's UserRole data. An entry without one falls
    // back to Qt's normal text drawing.
    void paint(QPainter *Painter,
               const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        const auto *font = static_cast<TGraphicFont *>(Index.data(Qt::UserRole).value<void *>());
        if (!font) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        font->DrawListItem(*Painter, Option.rect, Option.state.testFlag(QStyle::State_Selected));
    }

    // Takes the larger value in each direction: a hint of 260 x 17 becomes 260 x 28, one of 90 x
    // 17 becomes 200 x 28.
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        return QStyledItemDelegate::sizeHint(Option, Index).expandedTo(QSize(200, 28));
    }
};

// The QPointer turns null as soon as the dialog is deleted, by whomever, so Instance can build a
// new one and FreeDialog then deletes nothing.
QPointer<TDlgGraphicsFontVerw> &Slot()
{
    static QPointer<TDlgGraphicsFontVerw> dialog;
    return dialog;
}

// Runs as a Qt post routine while the application object is being torn down, because a widget must
// not outlive QApplication.
void FreeDialog()
{
    delete Slot().data();
}

} // namespace

// An empty function turns both the new and the edit button into no-ops; a false result means that
// the caller takes nothing over.
std::function<bool(TGraphicFont &Font, QWidget *Parent)> TDlgGraphicsFontVerw::EditFont
    = [](TGraphicFont &Font, QWidget *Parent) {
          return TDlgGraphicFonts::Execute(Font, Parent);
      };

// Font is read anew at each paint, so code that changes the pointer or the font must call update()
// afterwards.
void TGraphicFontChars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!Font) {
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    // Declared after the painter it draws through, and therefore destroyed before it.
    TGPGraphics graphics(&painter);
    Font->DrawChars(&graphics, TGPRectF {0, 0, float(width()), float(height())});
}

TDlgGraphicsFontVerw &TDlgGraphicsFontVerw::Instance()
{
    if (!Slot()) {
        Slot() = new TDlgGraphicsFontVerw;
        qAddPostRoutine(&FreeDialog);
    }
    return *Slot();
}

TDlgGraphicsFontVerw::TDlgGraphicsFontVerw(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgGraphicsFontVerw"));
    setWindowTitle(QStringLiteral("Verwaltung der Grafikschriften:"));
    setProperty("HelpContext", HelpFontVerw);
    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    auto *titel = new QLabel(QStringLiteral("Verfügbare Grafikschriften:"), this);
    links->addWidget(titel);
    LBSchriften = new QListWidget(this);
    LBSchriften->setObjectName(QStringLiteral("LBSchriften"));
    // setItemDelegate does not take ownership; the list as parent is what frees the delegate.
    LBSchriften->setItemDelegate(new TFontListItem(LBSchriften));
    LBSchriften->setMinimumWidth(220);
    titel->setBuddy(LBSchriften);
    links->addWidget(LBSchriften, 1);
    haupt->addLayout(links);

    auto *rechts = new QVBoxLayout;
    auto *gruppe = new QGroupBox(QStringLiteral("Ausgewählte Schrift:"), this);
    auto *gruppeLayout = new QVBoxLayout(gruppe);
    PBSchrift = new TGraphicFontChars(gruppe);
    PBSchrift->setObjectName(QStringLiteral("PBSchrift"));
    PBSchrift->setMinimumSize(420, 260);
    gruppeLayout->addWidget(PBSchrift);
    rechts->addWidget(gruppe, 1);
    auto *knoepfe = new QHBoxLayout;
    auto knopf = [this, knoepfe](const char *Name, const QString &Caption) {
        auto *button = new TImgButton(this);
        button->setObjectName(QLatin1String(Name));
        button->setText(Caption);
        // Push buttons in a QDialog are auto-default, so without this Enter could trigger one of
        // them.
        button->setAutoDefault(false);
        knoepfe->addWidget(button);
        return button;
    };
    BtnNeu = knopf("BtnNeu", QStringLiteral("&Hinzufügen"));
    BtnAendern = knopf("BtnAendern", QStringLiteral("&Bearbeiten"));
    BtnLoeschen = knopf("BtnLoeschen", QStringLiteral("&Löschen"));
    knoepfe->addStretch(1);
    BtnSchliessen = knopf("BtnSchliessen", QStringLiteral("&Schließen"));
    BtnHilfe = knopf("BtnHilfe", QStringLiteral("&Hilfe"));
    BtnHilfe->SetKind(bkHelp);
    BtnHilfe->setText(QStringLiteral("&Hilfe"));
    // Deleting a font is not offered: fields may still draw with it.
    BtnLoeschen->setEnabled(false);
    BtnLoeschen->setVisible(false);
    rechts->addLayout(knoepfe);
    haupt->addLayout(rechts, 1);

    connect(LBSchriften, &QListWidget::itemSelectionChanged, this,
            &TDlgGraphicsFontVerw::SelectionChanged);
    connect(BtnNeu, &QPushButton::clicked, this, &TDlgGraphicsFontVerw::BtnNeuClick);
    connect(BtnAendern, &QPushButton::clicked, this, &TDlgGraphicsFontVerw::BtnAendernClick);
    connect(BtnSchliessen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TDlgGraphicsFontVerw::Execute(TGraphicFont *)
{
    FillList();
    // Puts the middle of the dialog on the middle of the active window: with that at (960, 540)
    // and a dialog of 700 x 400, whose own centre is (349, 199), the corner goes to (611, 341).
    if (QWidget *haupt = QApplication::activeWindow(); haupt && haupt != this)
        move(haupt->geometry().center() - rect().center());
    return exec() == mrYes;
}

void TDlgGraphicsFontVerw::FillList()
{
    // Clearing and filling must not run SelectionChanged halfway through; the selection state is
    // reset by hand below instead.
    const QSignalBlocker sperre(LBSchriften);
    LBSchriften->clear();
    TStrings namen;
    GraphicsFontsPool().FillStrings(namen);
    for (int32_t i = 0; i < namen.Count(); ++i) {
        auto *eintrag = new QListWidgetItem(namen.Strings(i), LBSchriften);
        eintrag->setData(Qt::UserRole, QVariant::fromValue(namen.Objects(i)));
    }
    // The list may keep showing an entry; without a click on it nothing is selected here.
    FGraphicFont = nullptr;
    PBSchrift->Font = nullptr;
    BtnAendern->setEnabled(false);
    PBSchrift->update();
}

// Keeps FGraphicFont, the preview and the edit button in step. With nothing selected all three go
// to their empty state.
void TDlgGraphicsFontVerw::SelectionChanged()
{
    const QList<QListWidgetItem *> gewaehlt = LBSchriften->selectedItems();
    FGraphicFont = gewaehlt.isEmpty()
        ? nullptr
        : static_cast<TGraphicFont *>(gewaehlt.first()->data(Qt::UserRole).value<void *>());
    PBSchrift->Font = FGraphicFont;
    BtnAendern->setEnabled(FGraphicFont != nullptr);
    PBSchrift->update();
}

// The new font belongs to this method until the editor accepts it, so a cancelled edit frees it
// and leaves the pool untouched.
void TDlgGraphicsFontVerw::BtnNeuClick()
{
    auto font = std::make_unique<TGraphicFont>();
    if (!EditFont || !EditFont(*font, this))
        return;
    // Kept because the move on the next line empties font; the new entry is found by this address,
    // which stays unique even if names repeat.
    TGraphicFont *neu = font.get();
    GraphicsFontsPool().AddNewFont(std::move(font));
    FillList();
    for (int i = 0; i < LBSchriften->count(); ++i)
        if (LBSchriften->item(i)->data(Qt::UserRole).value<void *>() == neu)
            LBSchriften->setCurrentRow(i);
    // Called directly since setCurrentRow emits nothing when the row is already the current one.
    SelectionChanged();
}

// Edits the pool's own object in place, so there is nothing to store afterwards.
void TDlgGraphicsFontVerw::BtnAendernClick()
{
    if (FGraphicFont && EditFont && EditFont(*FGraphicFont, this))
        PBSchrift->update();
}

} // namespace opv
