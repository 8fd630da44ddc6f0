/*
 * Turns a text file into calendar appointments through a six-page dialog whose page numbers drive
 * everything. Execute reads the file and Lade guesses its format; Weiter and Zurueck then move
 * between the pages and rebuild what the next page needs. The widgets hold the choices, and Format
 * and Quellen read them afresh for each preview and for the parse. BaueVorschau cuts the text into
 * a table and sets the field names, from which the source boxes are filled. Parse stages the
 * appointments in the import collection, and after the dialog is accepted Importiere moves the
 * checked ones into the program's collection.
 */
#include "dialogs/data/OPV_TextImportDlg.h"

#include "calendar/OPV_TermineEinzel.h"
#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace opv {

namespace {

// The first page shows at most this many lines and the preview grids this many records: enough
// to choose by, and a large file still opens at once. The parse takes every record.
constexpr qsizetype AnzeigeZeilen = 2000;
constexpr int VorschauZeilen = 500;
// Indexed by page number, so the order has to follow the order in which the constructor adds the
// pages.
constexpr std::array<int32_t, 6> HilfeKontexte {187, 190, 189, 192, 193, 191};
// Stands as entry 0 in every source box. That shifts the fields by one: box index 0 means field -1
// (none), box index 3 means field 2.
const QString NichtImportieren = QStringLiteral("<nicht importieren>");

// The page texts hold umlauts, so the bytes are read as UTF-8; a Latin-1 reading would garble
// them.
QLabel *ImportText(QWidget *Parent, const char *Inhalt)
{
    auto *label = new QLabel(QString::fromUtf8(Inhalt), Parent);
    label->setWordWrap(true);
    return label;
}

TMyRadioButton *ImportKnopf(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *knopf = new TMyRadioButton(Parent);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->setText(Text);
    return knopf;
}

QComboBox *QuellenBox(QWidget *Parent, const char *Name)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setMinimumWidth(150);
    return box;
}

// The style hint lets Qt pick another typewriter font where Courier New is not installed. The
// fixed-width view measures and draws with this same font, so its column width fits the
// characters.
QFont Schreibmaschine()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

// ---- the fixed-width view ----

TFesteBreiteAnsicht::TFesteBreiteAnsicht(QWidget *Parent)
    : QAbstractScrollArea(Parent)
{
    setObjectName(QStringLiteral("PBFesteBreite"));
    const QFontMetrics metrik(Schreibmaschine());
    // At least 1, because Bereiche and SpalteBei divide by this width.
    FZeichenBreite = std::max(1, metrik.horizontalAdvance(QLatin1Char('M')));
    FZeilenHoehe = metrik.height();
    // Both scroll bars count in columns and lines, not in pixels, so one step moves by exactly one
    // character or one line.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
            [this] { viewport()->update(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            [this] { viewport()->update(); });
    // Without tracking, move events come only while a button is held, so mouseMoveEvent sees drags
    // and no idle movement.
    viewport()->setMouseTracking(false);
    setMinimumHeight(180);
}

// Any press or drag under way is dropped, since its index belongs to the view's former state. The
// breaks themselves stay; Weiter sets the new ones right afterwards with SetUmbrueche. Bereiche
// needs the new lines and length and therefore runs after both are stored.
void TFesteBreiteAnsicht::SetZeilen(const QStringList &Zeilen, int32_t MaskLength)
{
    FZeilen = Zeilen;
    FMaskLength = MaskLength;
    FGedrueckt = -1;
    FGezogen = -1;
    Bereiche();
    viewport()->update();
}

// Keeps the rule the mouse handlers build on: the breaks are strictly ascending, without
// duplicates. For example {12, 5, 12} becomes {5, 12}. Sorting has to come first, as std::unique
// drops only equal neighbours.
void TFesteBreiteAnsicht::SetUmbrueche(std::vector<int32_t> Umbrueche)
{
    std::sort(Umbrueche.begin(), Umbrueche.end());
    Umbrueche.erase(std::unique(Umbrueche.begin(), Umbrueche.end()), Umbrueche.end());
    FUmbrueche = std::move(Umbrueche);
    FGedrueckt = -1;
    FGezogen = -1;
    viewport()->update();
}

// Fits the scroll ranges to the visible area, which is taken as at least one column and one line
// even when the widget is tiny.
void TFesteBreiteAnsicht::Bereiche()
{
    const int spalten = std::max(1, viewport()->width() / FZeichenBreite);
    const int zeilen = std::max(1, (viewport()->height() - FLinealHoehe) / FZeilenHoehe);
    // The extra column keeps a break at the end of the longest line in sight: with a length of 100
    // and 80 visible columns the maximum is 21, and break 100 is then drawn 79 columns from the
    // left edge.
    horizontalScrollBar()->setRange(0, std::max(0, FMaskLength - spalten + 1));
    horizontalScrollBar()->setPageStep(spalten);
    verticalScrollBar()->setRange(0, std::max(0, int(FZeilen.size()) - zeilen));
    verticalScrollBar()->setPageStep(zeilen);
}

void TFesteBreiteAnsicht::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    Bereiche();
}

// Gives the column boundary nearest to X, not the character under it. With characters 8 pixels
// wide and no scrolling, X = 19 gives 2 (2.375) and X = 21 gives 3 (2.625). The result can be 0 or
// negative at or left of the edge, so the callers check or clamp it.
int32_t TFesteBreiteAnsicht::SpalteBei(int X) const
{
    return horizontalScrollBar()->value()
        + int32_t(std::lround(double(X) / double(FZeichenBreite)));
}

// The inverse of SpalteBei: break 5 lies right of the fifth character, at five character widths. A
// break scrolled out to the left gives a negative value, which paintEvent skips.
int TFesteBreiteAnsicht::XVonUmbruch(int32_t Umbruch) const
{
    return (Umbruch - horizontalScrollBar()->value()) * FZeichenBreite;
}

// Draws ruler, text and breaks in that order, so that the red lines lie on top of the text. Only
// the columns and lines from the scroll positions up to the edge of the viewport are drawn, which
// keeps large files quick.
void TFesteBreiteAnsicht::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect flaeche = viewport()->rect();
    painter.fillRect(flaeche, palette().color(QPalette::Base));
    const int erste = horizontalScrollBar()->value();
    // The ruler: a tick per column, a longer one every fifth, the number every tenth.
    painter.fillRect(QRect(0, 0, flaeche.width(), FLinealHoehe), palette().color(QPalette::Window));
    QFont lineal(QStringLiteral("Arial"), 8);
    painter.setFont(lineal);
    painter.setPen(palette().color(QPalette::WindowText));
    // Starts at the first visible column, so ticks mark column boundaries and line up with the
    // breaks: when scrolled to 7, the tick at x = 0 is boundary 7 and the first number appears at
    // 10.
    for (int spalte = erste; (spalte - erste) * FZeichenBreite <= flaeche.width(); ++spalte) {
        const int x = (spalte - erste) * FZeichenBreite;
        const int laenge = spalte % 10 == 0 ? 8 : (spalte % 5 == 0 ? 6 : 3);
        painter.drawLine(x, FLinealHoehe - 1, x, FLinealHoehe - 1 - laenge);
        if (spalte % 10 == 0 && spalte > 0)
            painter.drawText(QRect(x - 20, 0, 40, FLinealHoehe - 9), Qt::AlignCenter,
                             QString::number(spalte));
    }
    painter.drawLine(0, FLinealHoehe - 1, flaeche.width(), FLinealHoehe - 1);
    painter.setFont(Schreibmaschine());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrik(painter.font());
    // The first line starts just below the ruler. The loop goes on while a line's top is inside
    // the viewport, so a partly visible last line is drawn too.
    for (int z = verticalScrollBar()->value(), y = FLinealHoehe;
         z < FZeilen.size() && y < flaeche.height(); ++z, y += FZeilenHoehe) {
        const QString &zeile = FZeilen[z];
        // Character by character, so that every one stands in its column whatever the font.
        for (int i = erste, x = 0; i < zeile.size() && x < flaeche.width();
             ++i, x += FZeichenBreite)
            painter.drawText(x, y + metrik.ascent(), QString(zeile[i]));
    }
    const QColor rot(Qt::red);
    for (size_t i = 0; i < FUmbrueche.size(); ++i) {
        // During a drag the stored break keeps its old column until the button is released; the
        // drawing takes the moving column instead. With no drag FGezogen is -1 and matches no
        // index.
        const int32_t spalte = int32_t(i) == FGezogen ? FZiehSpalte : FUmbrueche[i];
        const int x = XVonUmbruch(spalte);
        if (x < 0 || x > flaeche.width())
            continue;
        painter.setPen(int32_t(i) == FGezogen ? QPen(rot, 1, Qt::DashLine) : QPen(rot, 1));
        painter.drawLine(x, 2, x, flaeche.height());
        const QPointF dreieck[3] = {QPointF(x - 4, 1), QPointF(x + 4, 1), QPointF(x, 7)};
        painter.setBrush(rot);
        painter.drawPolygon(dreieck, 3);
        painter.setBrush(Qt::NoBrush);
    }
}

// A left press on a break picks it up for dragging; a press anywhere else right of column 0
// creates a break there. A new break is not picked up by the same press, so moving it takes a
// second one.
void TFesteBreiteAnsicht::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const int32_t spalte = SpalteBei(Event->position().toPoint().x());
    // An exact match is enough to hit a line with the mouse, because SpalteBei rounds and so
    // catches about half a character on either side.
    const auto gefunden = std::find(FUmbrueche.begin(), FUmbrueche.end(), spalte);
    if (gefunden != FUmbrueche.end()) {
        FGedrueckt = int32_t(gefunden - FUmbrueche.begin());
        FGezogen = FGedrueckt;
        FZiehSpalte = spalte;
    } else if (spalte > 0) {
        // Inserting at the lower bound keeps the breaks ascending. Column 0 was ruled out above,
        // as a break there would put an empty field before the first character.
        FUmbrueche.insert(std::lower_bound(FUmbrueche.begin(), FUmbrueche.end(), spalte), spalte);
        // A new break was not pressed: a double click right after deletes nothing.
        FGedrueckt = -1;
    }
    viewport()->update();
}

// Moves only the preview column FZiehSpalte; the break itself is written by mouseReleaseEvent.
void TFesteBreiteAnsicht::mouseMoveEvent(QMouseEvent *Event)
{
    if (FGezogen < 0)
        return;
    // The dragged break stays at least one column away from its neighbours, so the order holds and
    // no two breaks fall together. With {5, 12, 20} the middle one can go from 6 to 19. The first
    // goes no lower than 1, and the last no higher than the longest line.
    const int32_t links = FGezogen > 0 ? FUmbrueche[size_t(FGezogen - 1)] + 1 : 1;
    const int32_t rechts = size_t(FGezogen + 1) < FUmbrueche.size()
        ? FUmbrueche[size_t(FGezogen + 1)] - 1
        : std::max(links, FMaskLength);
    // The inner std::max guarantees that the upper limit is not below the lower one, which
    // std::clamp requires.
    FZiehSpalte
        = std::clamp(SpalteBei(Event->position().toPoint().x()), links, std::max(links, rechts));
    viewport()->update();
}

// Ends the drag and stores its column. After a press without movement this writes back the same
// value, because the press set FZiehSpalte to the break's own column. The limits kept while moving
// make a new sort unnecessary.
void TFesteBreiteAnsicht::mouseReleaseEvent(QMouseEvent *)
{
    if (FGezogen < 0)
        return;
    FUmbrueche[size_t(FGezogen)] = FZiehSpalte;
    FGezogen = -1;
    viewport()->update();
}

// Qt sends press, release, double click and another release. The first press notes the break in
// FGedrueckt, its release leaves that note in place, and this handler uses it to delete the break.
void TFesteBreiteAnsicht::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // The release that follows must not write to a break that may be gone by then.
    FGezogen = -1;
    // Only the break under the double click, and only when it was the one pressed: a double
    // click elsewhere, or after that break went, deletes nothing.
    const int32_t spalte = SpalteBei(Event->position().toPoint().x());
    // The index alone is not enough: the break must also still stand in the column clicked, which
    // fails if it was dragged away between the press and the double click.
    if (FGedrueckt >= 0 && size_t(FGedrueckt) < FUmbrueche.size()
        && FUmbrueche[size_t(FGedrueckt)] == spalte)
        FUmbrueche.erase(FUmbrueche.begin() + FGedrueckt);
    // After the erase the same index would mean the next break, or none.
    FGedrueckt = -1;
    viewport()->update();
}

// ---- the wizard ----

TFrmTextImport::TFrmTextImport(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrmTextImport"));
    setWindowTitle(QStringLiteral("Import von Terminen aus Textdateien ..."));
    auto *haupt = new QVBoxLayout(this);
    NBSchritte = new QStackedWidget(this);
    NBSchritte->setObjectName(QStringLiteral("NBSchritte"));
    haupt->addWidget(NBSchritte, 1);
    // Adds a page to the stack and returns its layout. The order of the calls sets the page
    // numbers 0 to 5 that ZeigeSeite, Weiter, Zurueck and the help contexts rely on, so a page put
    // in between would shift them all.
    const auto seite = [&](const char *name) {
        auto *s = new QWidget(NBSchritte);
        s->setObjectName(QString::fromLatin1(name));
        NBSchritte->addWidget(s);
        return new QVBoxLayout(s);
    };

    // Page 0: the file and its kind.
    QVBoxLayout *p0 = seite("DateiArt");
    MmDatei = new QPlainTextEdit(this);
    MmDatei->setObjectName(QStringLiteral("MmDatei"));
    MmDatei->setReadOnly(true);
    MmDatei->setFont(Schreibmaschine());
    // Wrapped lines would break the columns by which the user recognises a fixed-width file.
    MmDatei->setLineWrapMode(QPlainTextEdit::NoWrap);
    p0->addWidget(MmDatei, 1);
    auto *art = new QGroupBox(
        QStringLiteral("Wählen Sie das Format aus, das Ihre Daten am besten beschreibt: "), this);
    auto *artLayout = new QVBoxLayout(art);
    RBMitTrennzeichen
        = ImportKnopf(art, "RBMitTrennzeichen",
                      QStringLiteral("Mit Trennzeichen - Die einzelnen Felder sind durch "
                                     "Trennzeichen, wie z.B. Komma oder Tabulator getrennt."));
    RBFesteBreite
        = ImportKnopf(art, "RBFesteBreite",
                      QStringLiteral("Feste Breite - Die Felder sind in Spalten angeordnet, die "
                                     "durch Leerzeichen unterteilt sind."));
    artLayout->addWidget(RBMitTrennzeichen);
    artLayout->addWidget(RBFesteBreite);
    p0->addWidget(art);
    CBNamesFirst = new TMyCheckBox(this);
    CBNamesFirst->setObjectName(QStringLiteral("CBNamesFirst"));
    CBNamesFirst->setText(QStringLiteral("Die 1. Zeile enthält die Feldnamen"));
    CBNamesFirst->setChecked(true);
    p0->addWidget(CBNamesFirst);

    // Page 1: the fixed-width view.
    QVBoxLayout *p1 = seite("FesteLaenge");
    p1->addWidget(ImportText(this, "Ein Feldwechsel wird durch eine rote Linien angegeben."));
    p1->addWidget(ImportText(this,
                             "Um einen neuen Feldwechsel zu ERSTELLEN, klicken Sie einfach auf "
                             "die gewünschte Position."));
    p1->addWidget(ImportText(this,
                             "Um einen bestehenden Feldwechsel zu LÖSCHEN, doppelklicken Sie auf "
                             "die entsprechende Linie."));
    p1->addWidget(ImportText(this,
                             "Um einen bestehenden Feldwechsel zu  VERSCHIEBEN, klicken Sie auf "
                             "die Linie und verschieben diese."));
    PBFesteBreite = new TFesteBreiteAnsicht(this);
    p1->addWidget(PBFesteBreite, 1);

    // Page 2: separator and qualifier.
    QVBoxLayout *p2 = seite("Trennzeichen");
    p2->addWidget(ImportText(this,
                             "Welches Trennzeichen unterteilt die Felder und welches Zeichen "
                             "begrenzt die Text-Felder?"));
    SGVorschau = new QTableWidget(this);
    SGVorschau->setObjectName(QStringLiteral("SGVorschau"));
    SGVorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGVorschau->verticalHeader()->hide();
    p2->addWidget(SGVorschau, 1);
    auto *zeichen = new QHBoxLayout();
    auto *trenn = new QGroupBox(QStringLiteral("Trennzeichen: "), this);
    auto *trennLayout = new QGridLayout(trenn);
    RBTab = ImportKnopf(trenn, "RBTab", QStringLiteral("Tab(ulator)"));
    RBSemikolon = ImportKnopf(trenn, "RBSemikolon", QStringLiteral("Semikolon"));
    RBKomma = ImportKnopf(trenn, "RBKomma", QStringLiteral("Komma"));
    RBLeerzeichen = ImportKnopf(trenn, "RBLeerzeichen", QStringLiteral("Leerzeichen"));
    RBTrennAnderes = ImportKnopf(trenn, "RBTrennAnderes", QStringLiteral("Anderes:"));
    EdtTrennAnderes = new QLineEdit(trenn);
    EdtTrennAnderes->setObjectName(QStringLiteral("EdtTrennAnderes"));
    // One character at most, since Format takes only the first one as the separator.
    EdtTrennAnderes->setMaxLength(1);
    EdtTrennAnderes->setFixedWidth(30);
    trennLayout->addWidget(RBTab, 0, 0);
    trennLayout->addWidget(RBSemikolon, 0, 1);
    trennLayout->addWidget(RBKomma, 1, 0);
    trennLayout->addWidget(RBLeerzeichen, 1, 1);
    trennLayout->addWidget(RBTrennAnderes, 2, 0);
    trennLayout->addWidget(EdtTrennAnderes, 2, 1);
    // The group reports clicks on all its buttons through one signal, and its exclusiveness can be
    // lifted for a moment, which the "Anderes:" edits need further down.
    FTrennGruppe = new QButtonGroup(this);
    for (TMyRadioButton *b : {RBTab, RBSemikolon, RBKomma, RBLeerzeichen, RBTrennAnderes})
        FTrennGruppe->addButton(b);
    RBTab->setChecked(true);
    auto *begr = new QGroupBox(QStringLiteral("Text wird begenzt durch:"), this);
    auto *begrLayout = new QGridLayout(begr);
    RBAnfuehrung = ImportKnopf(begr, "RBAnfuehrung", QStringLiteral("Anführungszeichen (\")"));
    RBHochkomma = ImportKnopf(begr, "RBHochkomma", QStringLiteral("Anführungszeichen (')"));
    RBBegrAnderes = ImportKnopf(begr, "RBBegrAnderes", QStringLiteral("Anderes:"));
    EdtBegrAnderes = new QLineEdit(begr);
    EdtBegrAnderes->setObjectName(QStringLiteral("EdtBegrAnderes"));
    EdtBegrAnderes->setMaxLength(1);
    EdtBegrAnderes->setFixedWidth(30);
    RBNichts = ImportKnopf(begr, "RBNichts", QStringLiteral("Nichts"));
    begrLayout->addWidget(RBAnfuehrung, 0, 0, 1, 2);
    begrLayout->addWidget(RBHochkomma, 1, 0, 1, 2);
    begrLayout->addWidget(RBBegrAnderes, 2, 0);
    begrLayout->addWidget(EdtBegrAnderes, 2, 1);
    begrLayout->addWidget(RBNichts, 3, 0, 1, 2);
    FBegrGruppe = new QButtonGroup(this);
    for (TMyRadioButton *b : {RBAnfuehrung, RBHochkomma, RBBegrAnderes, RBNichts})
        FBegrGruppe->addButton(b);
    RBNichts->setChecked(true);
    zeichen->addWidget(trenn);
    zeichen->addWidget(begr);
    p2->addLayout(zeichen);

    // Page 3: the field names.
    QVBoxLayout *p3 = seite("FeldNamen");
    p3->addWidget(ImportText(this,
                             "Sie haben nun die Möglichkeit die übernommenen Feldnamen zu ändern, "
                             "bzw. falls noch keine Feldnamen angegeben sind, nun für jede Spalte "
                             "einen Feldnamen festzulegen."));
    p3->addWidget(ImportText(this,
                             "Klicken Sie einfach in die betreffende Spalte, der Feldnamen können "
                             "Sie dann in dem folgenden Eingabefeld ändern:"));
    SGFeldNamen = new QTableWidget(this);
    SGFeldNamen->setObjectName(QStringLiteral("SGFeldNamen"));
    SGFeldNamen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGFeldNamen->setSelectionBehavior(QAbstractItemView::SelectColumns);
    SGFeldNamen->setSelectionMode(QAbstractItemView::SingleSelection);
    SGFeldNamen->verticalHeader()->hide();
    p3->addWidget(SGFeldNamen, 1);
    auto *nameZeile = new QHBoxLayout();
    nameZeile->addWidget(new QLabel(QStringLiteral("Feldname: "), this));
    EdtFeldName = new QLineEdit(this);
    EdtFeldName->setObjectName(QStringLiteral("EdtFeldName"));
    nameZeile->addWidget(EdtFeldName, 1);
    p3->addLayout(nameZeile);

    // Page 4: the sources.
    QVBoxLayout *p4 = seite("Quellen");
    p4->addWidget(ImportText(this,
                             "Geben Sie nun an aus welchen Feldern die notwendigen Informationen "
                             "zu den Terminen importiert werden sollen:"));
    auto *textGruppe = new QGroupBox(QStringLiteral("Text:"), this);
    auto *textLayout = new QGridLayout(textGruppe);
    CBText1 = QuellenBox(textGruppe, "CBText1");
    CBText2 = QuellenBox(textGruppe, "CBText2");
    EdtTrenner = new QLineEdit(QStringLiteral(" / "), textGruppe);
    EdtTrenner->setObjectName(QStringLiteral("EdtTrenner"));
    EdtTrenner->setMaxLength(3);
    EdtTrenner->setFixedWidth(40);
    textLayout->addWidget(new QLabel(QStringLiteral("aus Feld: "), textGruppe), 0, 0);
    textLayout->addWidget(CBText1, 0, 1);
    textLayout->addWidget(new QLabel(QStringLiteral("und aus Feld: "), textGruppe), 1, 0);
    textLayout->addWidget(CBText2, 1, 1);
    textLayout->addWidget(new QLabel(QStringLiteral("getrennt durch:"), textGruppe), 1, 2);
    textLayout->addWidget(EdtTrenner, 1, 3);
    p4->addWidget(textGruppe);
    // Builds the begin and the end group from the same code and hands the widgets back through the
    // reference parameters. The prefix forms the object names, so "Ende" yields RBEnde2, RBEnde1,
    // CBEndeAm, CBEndeUm and CBEnde. Both calls have to come before the signals are connected,
    // because the connections use the pointers set here.
    const auto zeitGruppe
        = [&](const char *titel, const char *vorsilbe, TMyRadioButton *&zwei, QComboBox *&am,
              QComboBox *&um, TMyRadioButton *&eins, QComboBox *&kombiniert) {
              auto *gruppe = new QGroupBox(QString::fromUtf8(titel), this);
              auto *layout = new QGridLayout(gruppe);
              const QString v = QString::fromLatin1(vorsilbe);
              zwei = ImportKnopf(gruppe, ("RB" + v + "2").toLatin1().constData(),
                                 QStringLiteral("Datum / Uhrzeit:"));
              eins = ImportKnopf(gruppe, ("RB" + v + "1").toLatin1().constData(),
                                 QStringLiteral("Datum + Uhrzeit:"));
              zwei->setChecked(true);
              am = QuellenBox(
                  gruppe,
                  ("CB" + v + (v == QLatin1String("Beginn") ? "Am" : "Am")).toLatin1().constData());
              um = QuellenBox(gruppe, ("CB" + v + "Um").toLatin1().constData());
              kombiniert = QuellenBox(gruppe, ("CB" + v).toLatin1().constData());
              layout->addWidget(zwei, 0, 0);
              layout->addWidget(am, 0, 1);
              layout->addWidget(new QLabel(QStringLiteral("/"), gruppe), 0, 2);
              layout->addWidget(um, 0, 3);
              layout->addWidget(eins, 1, 0);
              layout->addWidget(kombiniert, 1, 1);
              // A group of its own for each pair, so that the choice for the begin does not depend
              // on the one for the end.
              auto *knoepfe = new QButtonGroup(gruppe);
              knoepfe->addButton(zwei);
              knoepfe->addButton(eins);
              p4->addWidget(gruppe);
          };
    zeitGruppe("Beginn:", "Beginn", RBBeginn2, CBBeginnAm, CBBeginnUm, RBBeginn1, CBBeginn);
    zeitGruppe("Ende:", "Ende", RBEnde2, CBEndeAm, CBEndeUm, RBEnde1, CBEnde);
    auto *flags = new QGridLayout();
    CBGanztaegig = QuellenBox(this, "CBGanztaegig");
    CBEndeOffen = QuellenBox(this, "CBEndeOffen");
    flags->addWidget(new QLabel(QStringLiteral("Termin ist ganztägig:"), this), 0, 0);
    flags->addWidget(CBGanztaegig, 0, 1);
    flags->addWidget(new QLabel(QStringLiteral("Ende offen:"), this), 1, 0);
    flags->addWidget(CBEndeOffen, 1, 1);
    flags->setColumnStretch(2, 1);
    p4->addLayout(flags);
    p4->addStretch(1);

    // Page 5: the appointments to add.
    QVBoxLayout *p5 = seite("Filter");
    p5->addWidget(ImportText(this,
                             "Geben Sie nun an, welche Termine aus der Textdatei in das Plenvo "
                             "importiert werden sollen:"));
    FraTerminFilter = new TFraOPVTerminFilter(this);
    FraTerminFilter->LbAusgewTermine->Values({QStringLiteral("importiert")});
    p5->addWidget(FraTerminFilter, 1);

    auto *knoepfe = new QHBoxLayout();
    BtnHilfe = new TImgButton(this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    BtnHilfe->SetKind(bkHelp);
    knoepfe->addWidget(BtnHilfe);
    knoepfe->addStretch(1);
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnZurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    BtnZurueck->setObjectName(QStringLiteral("BtnZurueck"));
    BtnWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnWeiter->setObjectName(QStringLiteral("BtnWeiter"));
    BtnWeiter->setDefault(true);
    for (QPushButton *b : {BtnAbbrechen, BtnZurueck, BtnWeiter})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);

    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnZurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    connect(BtnWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    // The clicked signal comes from the user only, not from setChecked. The guess in Lade
    // therefore does not pass for a choice here and sets FArtGewaehlt itself.
    connect(RBMitTrennzeichen, &QRadioButton::clicked, this, [this] { ArtGewaehlt(); });
    connect(RBFesteBreite, &QRadioButton::clicked, this, [this] { ArtGewaehlt(); });
    for (QButtonGroup *gruppe : {FTrennGruppe, FBegrGruppe})
        connect(gruppe, &QButtonGroup::buttonClicked, this, [this] { TrennerGeaendert(); });
    const auto anderes = [this](QLineEdit *edit, TMyRadioButton *knopf, QButtonGroup *gruppe) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, knopf, gruppe] {
            // Typing selects "Anderes:"; emptying the edit leaves no choice, the character 0.
            if (!edit->text().isEmpty()) {
                knopf->setChecked(true);
            } else if (knopf->isChecked()) {
                // An exclusive group does not let its checked button be unchecked, so
                // exclusiveness is switched off for this one step. With no button checked, Format
                // answers a null character.
                gruppe->setExclusive(false);
                knopf->setChecked(false);
                gruppe->setExclusive(true);
            }
            // Needed here because setChecked does not raise the group's buttonClicked signal, so
            // the preview would otherwise keep the old character.
            TrennerGeaendert();
        });
    };
    anderes(EdtTrennAnderes, RBTrennAnderes, FTrennGruppe);
    anderes(EdtBegrAnderes, RBBegrAnderes, FBegrGruppe);
    connect(SGFeldNamen, &QTableWidget::cellClicked, this,
            [this](int, int spalte) { MarkiereSpalte(spalte); });
    connect(SGFeldNamen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { MarkiereSpalte(spalte); });
    connect(EdtFeldName, &QLineEdit::editingFinished, this, [this] {
        // Editing can also end while no column is marked, as after Zurueck has left this page; the
        // name then belongs nowhere and is dropped.
        if (FAktSpalte < 0 || FAktSpalte >= FFieldNames.size())
            return;
        FFieldNames[FAktSpalte] = EdtFeldName->text();
        // The table takes ownership of the new header item and deletes the one it replaces.
        SGFeldNamen->setHorizontalHeaderItem(FAktSpalte, new QTableWidgetItem(EdtFeldName->text()));
    });
    for (QComboBox *box : {CBText1, CBText2, CBBeginnAm, CBBeginnUm, CBBeginn, CBEndeAm, CBEndeUm,
                           CBEnde, CBGanztaegig, CBEndeOffen})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { QuellenFreigabe(); });
    // Switching between the two buttons of a pair raises the signal on both, so QuellenFreigabe
    // runs twice. That does no harm, since it derives everything from the current state.
    for (TMyRadioButton *b : {RBBeginn1, RBBeginn2, RBEnde1, RBEnde2})
        connect(b, &QRadioButton::toggled, this, [this] { QuellenFreigabe(); });
    // The button is shared by all pages, so the selection may switch it only while page 5 shows.
    // Parse fills the list while page 4 is still in front, and a change reported then leaves the
    // button alone.
    FraTerminFilter->OnChange = [this](QObject *) {
        if (Seite() == 5)
            BtnWeiter->setEnabled(!FraTerminFilter->Ausgewaehlt().empty());
    };
    resize(820, 620);
    ZeigeSeite(0);
}

TFrmTextImport::~TFrmTextImport() = default;

TDateiAuswahl TextImportDateiAuswahl()
{
    return {QStringLiteral("Termine importieren: Text-Datei auswählen ..."),
            QStringLiteral("Text-Dateien (*.txt)|*.txt|Alle Dateien|*.*"), QStringLiteral("txt")};
}

// Asks for another file after each failed read until one can be used or the user cancels the
// selection. The answer is true only when at least one appointment was taken over; an accepted
// dialog alone does not count.
bool TFrmTextImport::Execute(TTerminGruppe *Gruppe, const QString &TextFileName, QWidget *Parent)
{
    QString datei = TextFileName;
    QString text;
    QString fehler;
    while (!TextImportLesen(datei, text, fehler)) {
        ZeigeFehler(Parent, fehler);
        datei = WaehleDatei(Parent, TextImportDateiAuswahl());
        if (datei.isEmpty())
            return false;
    }
    TFrmTextImport form(Parent);
    form.Lade(Gruppe, text);
    bool importiert = false;
    if (ZeigeDatenDialog(form) == QDialog::Accepted)
        importiert = form.Importiere() > 0;
    // Reached after a cancel as well, where it drops what Parse had staged. After an import
    // Importiere has already emptied the collection.
    ETermineImport().Clear();
    return importiert;
}

// Keeps the text in two forms: FZeilen holds the plain lines for the guess and the fixed-width
// view, while FText stays whole, because with a qualifier one record can span several lines and
// has to be cut from the text itself.
void TFrmTextImport::Lade(TTerminGruppe *Gruppe, const QString &Text)
{
    FGruppe = GruppeOderStandard(Gruppe);
    FText = Text;
    FZeilen = TextImportZeilen(FText);
    MmDatei->setPlainText(FZeilen.mid(0, AnzeigeZeilen).join(QLatin1Char('\n')));
    const TTextImportArt art = TextImportArtRaten(FZeilen);
    // Without a recognised kind Weiter stays disabled on page 0 until the user clicks one of the
    // two kinds.
    FArtGewaehlt = art.Erkannt;
    if (art.Erkannt) {
        (art.FileKind == fk_Fix ? RBFesteBreite : RBMitTrennzeichen)->setChecked(true);
        if (art.FileKind == fk_Var) {
            // These are the four separators TextImportArtRaten can answer. Checking one button
            // unchecks the tab button preset by the constructor.
            const std::array<std::pair<char, TMyRadioButton *>, 4> knoepfe {
                {{'\t', RBTab}, {';', RBSemikolon}, {',', RBKomma}, {' ', RBLeerzeichen}}};
            for (const auto &[c, knopf] : knoepfe)
                if (art.Separator == QLatin1Char(c))
                    knopf->setChecked(true);
        }
    }
    // Called again after the constructor's call because the state of the Weiter button depends on
    // FArtGewaehlt, which has only now been set.
    ZeigeSeite(0);
}

int32_t TFrmTextImport::Seite() const
{
    return NBSchritte->currentIndex();
}

void TFrmTextImport::ZeigeSeite(int32_t Index)
{
    // The page has to change first: QuellenFreigabe, called below for page 4, asks Seite and would
    // otherwise leave the Weiter button as it was.
    NBSchritte->setCurrentIndex(Index);
    setProperty("HelpContext", HilfeKontexte[size_t(std::clamp(Index, 0, 5))]);
    BtnZurueck->setEnabled(Index > 0);
    BtnWeiter->setText(Index == 5 ? QStringLiteral("&Importieren") : QStringLiteral("&Weiter"));
    // Three pages hold the user back: page 0 needs a kind, page 4 a complete set of sources, page
    // 5 at least one checked appointment. The others can be left as they are.
    if (Index == 0)
        BtnWeiter->setEnabled(FArtGewaehlt);
    else if (Index == 4)
        QuellenFreigabe();
    else if (Index == 5)
        BtnWeiter->setEnabled(!FraTerminFilter->Ausgewaehlt().empty());
    else
        BtnWeiter->setEnabled(true);
}

void TFrmTextImport::ArtGewaehlt()
{
    FArtGewaehlt = true;
    BtnWeiter->setEnabled(true);
}

// Reads the widgets on every call and stores nothing, so previews and parse follow the choices as
// they stand at that moment.
TTextImportFormat TFrmTextImport::Format() const
{
    TTextImportFormat format;
    format.FileKind = RBFesteBreite->isChecked() ? fk_Fix : fk_Var;
    format.NamesFirst = CBNamesFirst->isChecked();
    format.Breaks = PBFesteBreite->Umbrueche();
    const QChar anderes
        = EdtTrennAnderes->text().isEmpty() ? QChar() : EdtTrennAnderes->text().front();
    // A null character results when no button is checked or when "Anderes:" is checked with an
    // empty edit.
    format.Separator = RBTab->isChecked() ? QLatin1Char('\t')
        : RBSemikolon->isChecked()        ? QLatin1Char(';')
        : RBKomma->isChecked()            ? QLatin1Char(',')
        : RBLeerzeichen->isChecked()      ? QLatin1Char(' ')
        : RBTrennAnderes->isChecked()     ? anderes
                                          : QChar();
    const QChar begrAnderes
        = EdtBegrAnderes->text().isEmpty() ? QChar() : EdtBegrAnderes->text().front();
    // Here the null character means that no qualifier is used, so every line is a record of its
    // own.
    format.Qualifier = RBAnfuehrung->isChecked() ? QLatin1Char('"')
        : RBHochkomma->isChecked()               ? QLatin1Char('\'')
        : RBBegrAnderes->isChecked()             ? begrAnderes
                                                 : QChar();
    return format;
}

// Away from page 2 nothing has to be rebuilt, since Weiter and Zurueck build this preview whenever
// they enter the page.
void TFrmTextImport::TrennerGeaendert()
{
    if (Seite() == 2)
        BaueVorschau(SGVorschau);
}

// Cuts the whole text again by the current format, but fills the table with the first records
// only. FFieldNames is set anew from the text, so names the user has changed are lost with each
// call; stepping back from page 4 to page 3 does not call it and keeps them.
void TFrmTextImport::BaueVorschau(QTableWidget *Tabelle)
{
    const TTextImportFormat format = Format();
    const QStringList records = TextImportRecords(FText, format);
    FFieldNames = TextImportFeldNamen(records, format);
    FFileKind = format.FileKind;
    FFieldIdx.clear();
    FFieldLen.clear();
    if (format.FileKind == fk_Fix) {
        // Turns the breaks into a start and a length for each field, one field more than there are
        // breaks. Breaks {10, 25} give the starts 0, 10, 25 and the lengths 10, 15, 255, the last
        // being the maximum field length.
        int32_t start = 0;
        for (size_t i = 0; i <= format.Breaks.size(); ++i) {
            FFieldIdx.push_back(start);
            const int32_t ende
                = i < format.Breaks.size() ? format.Breaks[i] : start + TextImportMaxFeldLaenge;
            FFieldLen.push_back(ende - start);
            start = ende;
        }
    }
    const int spalten = int(FFieldNames.size());
    const qsizetype erste = format.NamesFirst ? 1 : 0;
    // The lower limit matters for a text without records: with names first the difference would be
    // -1. Three records with names first give 2 rows, a thousand give 500.
    const int zeilen = int(std::clamp<qsizetype>(records.size() - erste, 0, VorschauZeilen));
    // Keeps the table from repainting while its cells are set.
    Tabelle->setUpdatesEnabled(false);
    Tabelle->clear();
    Tabelle->setColumnCount(spalten);
    Tabelle->setRowCount(zeilen);
    Tabelle->setHorizontalHeaderLabels(FFieldNames);
    const QFontMetrics metrik(Tabelle->font());
    // The widest text of each column in pixels, starting with the header, so that neither names
    // nor values shown are cut off.
    std::vector<int> breiten(size_t(spalten), 0);
    for (int c = 0; c < spalten; ++c)
        breiten[size_t(c)] = metrik.horizontalAdvance(FFieldNames[c]);
    for (int r = 0; r < zeilen; ++r) {
        const QStringList felder = TextImportRecordFelder(records[r + erste], format);
        // The first record decides the number of columns. Further fields of a longer record are
        // not shown, and a shorter record leaves its last cells empty.
        for (int c = 0; c < spalten && c < felder.size(); ++c) {
            Tabelle->setItem(r, c, new QTableWidgetItem(felder[c]));
            breiten[size_t(c)] = std::max(breiten[size_t(c)], metrik.horizontalAdvance(felder[c]));
        }
    }
    for (int c = 0; c < spalten; ++c)
        Tabelle->setColumnWidth(c, breiten[size_t(c)] + 8);
    Tabelle->verticalHeader()->setDefaultSectionSize(metrik.height() + 1 + 2);
    Tabelle->setUpdatesEnabled(true);
}

// Makes a column the target of the name edit. The check also covers a text without any field, for
// which Weiter still asks for column 0.
void TFrmTextImport::MarkiereSpalte(int Spalte)
{
    if (Spalte < 0 || Spalte >= FFieldNames.size())
        return;
    FAktSpalte = Spalte;
    SGFeldNamen->clearSelection();
    SGFeldNamen->selectColumn(Spalte);
    EdtFeldName->setText(FFieldNames[Spalte]);
}

// Runs on each step from page 3 to page 4, so sources chosen earlier on page 4 give way to the
// preselection for the current names.
void TFrmTextImport::FuelleQuellen()
{
    // Every index set below raises currentIndexChanged; the flag keeps QuellenFreigabe from
    // working with half-filled boxes. It has to be cleared before the closing call, which would
    // otherwise return at once.
    FLaedt = true;
    QStringList eintraege {NichtImportieren};
    eintraege += FFieldNames;
    for (QComboBox *box : {CBText1, CBText2, CBBeginnAm, CBBeginnUm, CBBeginn, CBEndeAm, CBEndeUm,
                           CBEnde, CBGanztaegig, CBEndeOffen}) {
        box->clear();
        box->addItems(eintraege);
        box->setCurrentIndex(0);
    }
    const TTextImportQuellen q = TextImportVorwahl(FFieldNames);
    // Makes up for the extra entry at the top: field 2 selects box index 3, and -1 selects the
    // entry for no import.
    const auto setze = [](QComboBox *box, int32_t index) {
        box->setCurrentIndex(index + 1);
    };
    setze(CBText1, q.Text1);
    setze(CBText2, q.Text2);
    setze(CBBeginnAm, q.BeginnAm);
    setze(CBBeginnUm, q.BeginnUm);
    // A field found for the combined begin switches the group to the combined choice; otherwise
    // separate date and time fields stay in effect. The end is handled the same way.
    setze(CBBeginn, q.Beginn);
    (q.Beginn >= 0 ? RBBeginn1 : RBBeginn2)->setChecked(true);
    setze(CBEndeAm, q.EndeAm);
    setze(CBEndeUm, q.EndeUm);
    setze(CBEnde, q.Ende);
    (q.Ende >= 0 ? RBEnde1 : RBEnde2)->setChecked(true);
    setze(CBGanztaegig, q.Ganztaegig);
    setze(CBEndeOffen, q.EndeOffen);
    FLaedt = false;
    QuellenFreigabe();
}

// The reverse of FuelleQuellen: box index minus one is the field, and the top entry becomes -1.
TTextImportQuellen TFrmTextImport::Quellen() const
{
    TTextImportQuellen q;
    q.Text1 = CBText1->currentIndex() - 1;
    // Without a first text the second does not count, even though its disabled box may still show
    // a field.
    q.Text2 = q.Text1 >= 0 ? CBText2->currentIndex() - 1 : -1;
    // Only the checked alternative is read. The boxes of the other one are disabled but keep their
    // selection, and the fields left at -1 tell the parser not to use them.
    if (RBBeginn1->isChecked()) {
        q.Beginn = CBBeginn->currentIndex() - 1;
    } else {
        q.BeginnAm = CBBeginnAm->currentIndex() - 1;
        q.BeginnUm = CBBeginnUm->currentIndex() - 1;
    }
    if (RBEnde1->isChecked()) {
        q.Ende = CBEnde->currentIndex() - 1;
    } else {
        q.EndeAm = CBEndeAm->currentIndex() - 1;
        q.EndeUm = CBEndeUm->currentIndex() - 1;
    }
    q.Ganztaegig = CBGanztaegig->currentIndex() - 1;
    q.EndeOffen = CBEndeOffen->currentIndex() - 1;
    q.Trenner = EdtTrenner->text();
    return q;
}

// Enables just the boxes that Quellen would read, so that what the user can change and what is
// imported agree.
void TFrmTextImport::QuellenFreigabe()
{
    if (FLaedt)
        return;
    const bool text = CBText1->currentIndex() > 0;
    CBText2->setEnabled(text);
    EdtTrenner->setEnabled(text);
    CBBeginnAm->setEnabled(RBBeginn2->isChecked());
    CBBeginnUm->setEnabled(RBBeginn2->isChecked());
    CBBeginn->setEnabled(RBBeginn1->isChecked());
    CBEndeAm->setEnabled(RBEnde2->isChecked());
    CBEndeUm->setEnabled(RBEnde2->isChecked());
    CBEnde->setEnabled(RBEnde1->isChecked());
    if (Seite() == 4)
        BtnWeiter->setEnabled(Quellen().Vollstaendig());
}

// Works by field indexes, so renamed fields affect only the choice offered on page 4, not the
// cutting of the records. TextImportParsen empties the import collection first, which allows this
// to run again after stepping back without staging anything twice.
void TFrmTextImport::Parse()
{
    const TTextImportFormat format = Format();
    TextImportParsen(TextImportRecords(FText, format), format, Quellen(), FGruppe);
    FraTerminFilter->FillListBox(&ETermineImport(), FGruppe);
}

// Does the work for the next page before or after showing it, and stays on the page when its
// condition is not met.
void TFrmTextImport::Weiter()
{
    switch (Seite()) {
    case 0:
        if (!FArtGewaehlt)
            return;
        if (RBFesteBreite->isChecked()) {
            int32_t laenge = 0;
            // Found anew each time page 0 is left, so breaks moved by hand do not survive a return
            // to page 0. Stepping back from page 3 to page 1 keeps them.
            const std::vector<int32_t> umbrueche
                = TextImportUmbrueche(FZeilen, CBNamesFirst->isChecked(), &laenge);
            PBFesteBreite->SetZeilen(FZeilen, laenge);
            PBFesteBreite->SetUmbrueche(umbrueche);
            ZeigeSeite(1);
        } else {
            ZeigeSeite(2);
            BaueVorschau(SGVorschau);
        }
        break;
    case 1:
    case 2:
        // Pages 1 and 2 meet here: the format is now settled, and the names table is built from it
        // for either kind.
        BaueVorschau(SGFeldNamen);
        ZeigeSeite(3);
        MarkiereSpalte(0);
        break;
    case 3:
        // A name still being typed counts.
        if (FAktSpalte >= 0 && FAktSpalte < FFieldNames.size())
            FFieldNames[FAktSpalte] = EdtFeldName->text();
        // Has to follow the line above, since the boxes list the names as they are now.
        FuelleQuellen();
        ZeigeSeite(4);
        break;
    case 4:
        if (!Quellen().Vollstaendig())
            return;
        // Parsing comes before the page change because ZeigeSeite looks at the filled list to
        // decide whether importing is possible.
        Parse();
        ZeigeSeite(5);
        break;
    default:
        // Accepting only closes the dialog; the transfer itself is done by Importiere, which
        // Execute calls afterwards.
        if (!FraTerminFilter->Ausgewaehlt().empty())
            accept();
    }
}

void TFrmTextImport::Zurueck()
{
    switch (Seite()) {
    case 1:
    case 2:
        ZeigeSeite(0);
        break;
    case 3:
        // Forgets the marked column before the names are built again, so that an edit finishing
        // late cannot write into the new list.
        FAktSpalte = -1;
        if (RBFesteBreite->isChecked()) {
            ZeigeSeite(1);
        } else {
            ZeigeSeite(2);
            // The preview is rebuilt because the names table was the last one filled; this also
            // sets the names back to those of the text.
            BaueVorschau(SGVorschau);
        }
        break;
    case 4:
        ZeigeSeite(3);
        break;
    case 5:
        // The staged appointments stay where they are; the next Parse replaces them.
        ZeigeSeite(4);
        break;
    default:
        break;
    }
}

// Moves the checked appointments from the import collection to the program's own and answers how
// many there were, from which Execute tells whether anything was imported.
int32_t TFrmTextImport::Importiere()
{
    int32_t anzahl = 0;
    // Only what the list shows checked: entries hidden by the conditions stay behind.
    for (TETerminInfo *termin : FraTerminFilter->Ausgewaehlt()) {
        // Taken out of the import collection before being added to the other, so the Clear below
        // no longer touches it.
        ETermine().AddInfo(ETermineImport().RemoveInfo(termin));
        ++anzahl;
    }
    // The list is emptied before the collection, because it works with pointers to the
    // appointments staged there.
    FraTerminFilter->FillListBox(nullptr, nullptr);
    ETermineImport().Clear();
    return anzahl;
}

} // namespace opv
