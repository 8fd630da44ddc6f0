#include "props/RahmenMusterDlg.h"

#include "base/Rounding.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "fields/OrvCanvas.h"
#include "gdiplus/NamedColors.h"
#include "props/DlgBausteine.h"
#include "props/FrameEingaben.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QString>
#include <qdrawutil.h>

#include <memory>
#include <utility>

namespace opv {

namespace {

constexpr int32_t HilfePattern = 174;

// The section diagram: levels and marks in pixels.
constexpr int32_t DiagrammOben = 37;
// The middle line lies 23 pixels from both the upper and the lower level, so bumps look equally
// high either way.
constexpr int32_t DiagrammMitte = 60;
constexpr int32_t DiagrammUnten = 83;
// Nine sections of 48 pixels from 12 end at 444, which leaves the same margin of 12 at the right
// of the 456 wide diagram.
constexpr int32_t DiagrammStart = 12;
constexpr int32_t DiagrammSchritt = 48;
constexpr int32_t DiagrammBreite = 456;
constexpr int32_t DiagrammHoehe = 120;

// The preview drawing in tenths of a millimetre.
constexpr int32_t VorschauBreite = 600;
constexpr int32_t VorschauHoehe = 100;
constexpr int32_t VorschauDPI = 150;
constexpr int32_t HellGrenze = 224;

// Lowest and highest input for A to H in percent. The slopes B, D, F and H have a wider range than
// the flat sections; the sum of all eight is checked apart from this by MusterAbschnittErlaubt.
const std::array<std::pair<int32_t, int32_t>, 8> AbschnittGrenzen {
    {{0, 50}, {-90, 150}, {-50, 70}, {-90, 150}, {-50, 70}, {-90, 150}, {-50, 70}, {-90, 150}}};

// Gives a reference so that AbschnittChanged can write the section by its index; the order must
// match MusterAbschnitte.
int32_t &AbschnittFeld(TRMusterInfo &Muster, int32_t Index)
{
    switch (Index) {
    case 0:
        return Muster.rmiAbschnittA;
    case 1:
        return Muster.rmiAbschnittB;
    case 2:
        return Muster.rmiAbschnittC;
    case 3:
        return Muster.rmiAbschnittD;
    case 4:
        return Muster.rmiAbschnittE;
    case 5:
        return Muster.rmiAbschnittF;
    case 6:
        return Muster.rmiAbschnittG;
    default:
        return Muster.rmiAbschnittH;
    }
}

// The slope kind of B, D, F or H (0 to 3), writable through a record that is.
template<class TMuster> auto &SteigungFeld(TMuster &Muster, int32_t Index)
{
    switch (Index) {
    case 0:
        return Muster.rmiSteigungB;
    case 1:
        return Muster.rmiSteigungD;
    case 2:
        return Muster.rmiSteigungF;
    default:
        return Muster.rmiSteigungH;
    }
}

// Whether the type's first or second bump rises above the middle line.
bool BuckelOben(int32_t MusterType, bool Zweiter)
{
    switch (MusterType) {
    case rmType2:
        return Zweiter;
    case rmType3:
        return true;
    case rmType4:
        return false;
    default:
        return !Zweiter; // rmType1, and unknown types as the first
    }
}

// One step of a slope shape in the unit box: a line or a cubic Bézier to P.
struct TSchritt
{
    // C1 and C2 count only when this is set; a line uses P alone.
    bool Kurve = false;
    QPointF C1;
    QPointF C2;
    QPointF P;
};

// Each shape starts at (0, 0), which is not listed, and its last step ends at (1, 1); AddSteigung
// relies on both. Control points may lie outside the box: type J climbs to about 0.72, sinks to
// about 0.28 and then rises to 1. Kinds without a case of their own become a straight line.
std::vector<TSchritt> SteigungsForm(int32_t Kind)
{
    const auto linie = [](double X, double Y) {
        return TSchritt {false, {}, {}, {X, Y}};
    };
    const auto kurve = [](QPointF C1, QPointF C2) {
        return TSchritt {true, C1, C2, {1, 1}};
    };
    switch (Kind) {
    case rstTypeB:
        return {linie(0, 0.5), linie(0.5, 1), linie(1, 1)};
    case rstTypeC:
        return {linie(0, 0.5), linie(0.5, 0.5), linie(0.5, 1), linie(1, 1)};
    case rstTypeD:
        return {kurve({0, 0.5}, {0.5, 1})};
    case rstTypeE:
        return {kurve({0.5, 0}, {1, 0.5})};
    case rstTypeF:
        return {kurve({0, 1}, {0, 1})};
    case rstTypeG:
        return {kurve({1, 0}, {1, 0})};
    case rstTypeH:
        return {kurve({0, 1}, {1, 0})};
    case rstTypeI:
        return {kurve({1, 0}, {0, 1})};
    case rstTypeJ:
        return {kurve({0, 2}, {1, -1})};
    case rstTypeK:
        return {kurve({2, 0}, {-1, 1})};
    default:
        return {linie(1, 1)};
    }
}

} // namespace

// The order A to H is the index used by the inputs, their limits and AbschnittFeld.
std::array<int32_t, 8> MusterAbschnitte(const TRMusterInfo &Muster)
{
    return {Muster.rmiAbschnittA, Muster.rmiAbschnittB, Muster.rmiAbschnittC, Muster.rmiAbschnittD,
            Muster.rmiAbschnittE, Muster.rmiAbschnittF, Muster.rmiAbschnittG, Muster.rmiAbschnittH};
}

// Tests the sum as it would be with Wert in section Index, on a copy, so the record stays as it
// is. The lower limit itself is refused, the upper one is allowed.
bool MusterAbschnittErlaubt(const TRMusterInfo &Muster, int32_t Index, int32_t Wert)
{
    auto werte = MusterAbschnitte(Muster);
    if (Index < 0 || Index >= int32_t(werte.size()))
        return false;
    werte[size_t(Index)] = Wert;
    // Summed in 64 bits: stored values of a damaged file cannot overflow the check.
    int64_t summe = 0;
    for (const int32_t w : werte)
        summe += w;
    return summe > MusterSummeMin && summe <= MusterSummeMax;
}

// The rest to 100: sections adding up to 80 leave 20, and a sum above 100 gives a negative rest.
// The clamp keeps the 64-bit result within the return type.
int32_t MusterAbschnittI(const TRMusterInfo &Muster)
{
    int64_t summe = 0;
    for (const int32_t w : MusterAbschnitte(Muster))
        summe += w;
    return int32_t(std::clamp<int64_t>(100 - summe, INT32_MIN, INT32_MAX));
}

// Steigung 0 to 3 stands for B, D, F and H: from 2 on it belongs to the second bump, even ones
// lead away from the middle line and odd ones back to it. For rmType1, slope 1 is D on the first
// bump, which lies above, so the result is srZurueckVonOben.
TSteigRichtung SteigRichtung(int32_t MusterType, int32_t Steigung)
{
    const bool zweiter = Steigung >= 2;
    const bool oben = BuckelOben(MusterType, zweiter);
    if (Steigung % 2 == 0)
        return oben ? srAufwaerts : srAbwaerts;
    return oben ? srZurueckVonOben : srZurueckVonUnten;
}

// Path must already stand at Start, because only lines and curves are appended and no move is
// made.
void AddSteigung(
    QPainterPath &Path, int32_t Kind, const QPointF &Start, const QPointF &End, bool Zurueck)
{
    // Either component may be negative, so the same unit shape serves rising and falling slopes.
    const QPointF d = End - Start;
    const auto abbild = [&](const QPointF &U) {
        // Away: (0, 0) at Start, (1, 1) at End; back: turned half round the box's centre.
        const QPointF u = Zurueck ? QPointF(1 - U.x(), 1 - U.y()) : U;
        // From (12, 60) to (60, 37) the difference is (48, -23), so the unit point (0.5, 1) lands
        // on (36, 37), or turned for the way back on (36, 60).
        return QPointF(Start.x() + d.x() * u.x(), Start.y() + d.y() * u.y());
    };
    const std::vector<TSchritt> form = SteigungsForm(Kind);
    if (!Zurueck) {
        for (const TSchritt &s : form) {
            if (s.Kurve)
                Path.cubicTo(abbild(s.C1), abbild(s.C2), abbild(s.P));
            else
                Path.lineTo(abbild(s.P));
        }
        return;
    }
    // The turned shape runs from the image of (1, 1) to that of (0, 0): the steps backwards.
    for (size_t i = form.size(); i-- > 0;) {
        // Walking backwards, a step ends where the one before it ended, and the first step ends at
        // the shape's origin. Type B then runs through (0.5, 0) and (1, 0.5) to (1, 1) between
        // Start and End.
        const QPointF ziel = i == 0 ? QPointF(0, 0) : form[i - 1].P;
        // A Bézier curve run backwards keeps its form only when its two control points change
        // places.
        if (form[i].Kurve)
            Path.cubicTo(abbild(form[i].C2), abbild(form[i].C1), abbild(ziel));
        else
            Path.lineTo(abbild(ziel));
    }
}

// The diagram is schematic: each section is one step wide whatever its percentage, and only the
// type and the four slope kinds change the curve. That is why AbschnittChanged need not repaint
// it.
void PaintMusterAbschnitte(QPainter &Painter, const QRect &Rect, const TRMusterInfo &Muster)
{
    Painter.save();
    Painter.setClipRect(Rect);
    Painter.translate(Rect.topLeft());
    Painter.fillRect(QRect(0, 0, Rect.width(), Rect.height()), Qt::white);
    // Off for the level and section lines, which stay crisp at one pixel; it is turned on again
    // for the curve.
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(QColor(0, 0, 255), 1));
    for (const int32_t y : {DiagrammOben, DiagrammMitte, DiagrammUnten})
        Painter.drawLine(0, y, Rect.width() - 1, y);
    Painter.setPen(QPen(QColor(255, 0, 0), 1));
    // Ten lines, from 12 to 444, enclose the nine sections.
    for (int32_t x = DiagrammStart; x <= DiagrammStart + 9 * DiagrammSchritt; x += DiagrammSchritt)
        Painter.drawLine(x, 0, x, Rect.height() - 1);

    // Level of the first or second bump, above or below the middle line according to the type.
    const auto ebene = [&](bool Zweiter) {
        return BuckelOben(Muster.rmiType, Zweiter) ? DiagrammOben : DiagrammUnten;
    };
    // The path and x move on together: each gerade or steigung call adds one section and advances
    // x by one step. The calls below must therefore stay in the order A to I, each starting at the
    // level where the last one ended.
    QPainterPath pfad(QPointF(DiagrammStart, DiagrammMitte));
    double x = DiagrammStart;
    const auto gerade = [&](double Y) {
        x += DiagrammSchritt;
        pfad.lineTo(x, Y);
    };
    const auto steigung = [&](int32_t Index, double Y0, double Y1, bool Zurueck) {
        AddSteigung(pfad, SteigungFeld(Muster, Index), QPointF(x, Y0),
                    QPointF(x + DiagrammSchritt, Y1), Zurueck);
        x += DiagrammSchritt;
    };
    gerade(DiagrammMitte); // A
    steigung(0, DiagrammMitte, ebene(false), false); // B
    gerade(ebene(false)); // C
    steigung(1, ebene(false), DiagrammMitte, true); // D
    gerade(DiagrammMitte); // E
    steigung(2, DiagrammMitte, ebene(true), false); // F
    gerade(ebene(true)); // G
    steigung(3, ebene(true), DiagrammMitte, true); // H
    gerade(DiagrammMitte); // I
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(QPen(Qt::black, 2));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(pfad);
    Painter.restore();
}

void PaintMusterTypIcon(QPainter &Painter,
                        const QRect &Rect,
                        int32_t MusterType,
                        const QColor &Color)
{
    const QRect r = Rect.adjusted(3, 3, -3, -3);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int32_t mitte = r.top() + r.height() / 2;
    const auto ebene = [&](bool Zweiter) {
        return BuckelOben(MusterType, Zweiter) ? r.top() : r.bottom();
    };
    const int32_t l = r.left();
    // Eight sections of 10 pixels with straight slopes; the ninth runs on to the right edge. The
    // chosen slope kinds don't appear here.
    const QPolygon linie({QPoint(l, mitte), QPoint(l + 10, mitte), QPoint(l + 20, ebene(false)),
                          QPoint(l + 30, ebene(false)), QPoint(l + 40, mitte),
                          QPoint(l + 50, mitte), QPoint(l + 60, ebene(true)),
                          QPoint(l + 70, ebene(true)), QPoint(l + 80, mitte),
                          QPoint(r.right(), mitte)});
    Painter.save();
    Painter.setClipRect(Rect);
    Painter.setPen(QPen(Color, 2));
    Painter.drawPolyline(linie);
    Painter.restore();
}

void PaintSteigungIcon(QPainter &Painter,
                       const QRect &Rect,
                       int32_t Kind,
                       TSteigRichtung Richtung,
                       const QColor &Color)
{
    const QRectF q = QRectF(Rect.adjusted(2, 2, -2, -2));
    if (q.width() <= 0 || q.height() <= 0)
        return;
    QPointF start;
    QPointF ende;
    // srAbwaerts and srZurueckVonOben join the same corners, as do srAufwaerts and
    // srZurueckVonUnten. They differ in the flag passed to AddSteigung, which turns the shape for
    // the way back.
    switch (Richtung) {
    case srAufwaerts:
        start = q.bottomLeft();
        ende = q.topRight();
        break;
    case srAbwaerts:
        start = q.topLeft();
        ende = q.bottomRight();
        break;
    case srZurueckVonOben:
        start = q.topLeft();
        ende = q.bottomRight();
        break;
    default:
        start = q.bottomLeft();
        ende = q.topRight();
        break;
    }
    QPainterPath pfad(start);
    AddSteigung(pfad, Kind, start, ende,
                Richtung == srZurueckVonOben || Richtung == srZurueckVonUnten);
    Painter.save();
    Painter.setClipRect(Rect);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(QPen(Color, 2));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(pfad);
    Painter.restore();
}

// --- the two boxes ---

class TDlgRahmenMuster::TVorschau : public QWidget
{
public:
    TVorschau(TDlgRahmenMuster &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        const TRMusterInfo &muster = FDialog.FMuster;
        // A pattern colour of brightness 224 or more would hardly show on white, so it gets a grey
        // background.
        const TColor hinten = ColorBrightness(muster.rmiFarbe) >= HellGrenze ? 0x808080 : 0xFFFFFF;
        TOrvCanvas canvas(mmLoMetric);
        // The drawing is 60 by 10 mm in tenths of a millimetre. The pattern takes the middle 8 mm,
        // and EndDraw gets the area inside the panel's edge as its target.
        canvas.BeginDraw(VorschauBreite, VorschauHoehe, hinten, VorschauDPI);
        PaintMusterVorschau(canvas, QRect(0, 10, VorschauBreite, 80), muster);
        canvas.EndDraw(painter, rect().adjusted(2, 2, -2, -2));
    }

private:
    // The record is read through the dialog at each paint, so after a change an update() is
    // enough.
    TDlgRahmenMuster &FDialog;
};

// Paints the section diagram from the dialog's current record and keeps no copy of it.
class TDlgRahmenMuster::TAbschnitte : public QWidget
{
public:
    TAbschnitte(TDlgRahmenMuster &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintMusterAbschnitte(painter, rect(), FDialog.FMuster);
    }

private:
    TDlgRahmenMuster &FDialog;
};

// --- the dialog ---

std::function<void(TDlgRahmenMuster *)> TDlgRahmenMuster::OnShowHook;

TDlgRahmenMuster::TDlgRahmenMuster(const TRMusterInfo &Muster, QWidget *Parent)
    : QDialog(Parent)
    , FMuster(Muster)
{
    setObjectName(QStringLiteral("DlgRahmenMuster"));
    setWindowTitle(QStringLiteral("Rahmenmuster bearbeiten ..."));
    setProperty("HelpContext", HilfePattern);
    // The controls must exist before LoadControls, which uses their pointers unchecked.
    BuildControls();
    LoadControls();
}

TDlgRahmenMuster::~TDlgRahmenMuster() = default;

// Accepting, rejecting and closing a QDialog all end in done, so this one check covers each way
// out; when DialogMayClose refuses, the dialog stays open.
void TDlgRahmenMuster::done(int Result)
{
    if (DialogMayClose(*this, Result))
        QDialog::done(Result);
}

bool TDlgRahmenMuster::Execute(TRMusterInfo &Muster, QWidget *Parent)
{
    // The dialog copies Muster, so the caller's record is untouched unless RunDialog reports
    // acceptance.
    auto dialog = std::make_unique<TDlgRahmenMuster>(Muster, Parent);
    if (!RunDialog(*dialog, OnShowHook))
        return false;
    Muster = dialog->FMuster;
    return true;
}

void TDlgRahmenMuster::BuildControls()
{
    const auto label = [this](const QString &Text, const QRect &Rect) {
        return DialogLabel(this, Text, Rect);
    };
    // Inputs in millimetres with one decimal, which matches the tenths of a millimetre held in the
    // record.
    const auto zahl
        = [this](const char *Name, double Min, double Max, double Step, const QRect &Rect) {
              auto *input = new TFloatInput(this);
              input->setObjectName(QString::fromLatin1(Name));
              input->SetPrecision(1);
              input->SetMin(Min);
              input->SetMax(Max);
              input->SetIncrement(Step);
              input->setGeometry(Rect);
              return input;
          };

    label(QStringLiteral("Mustertyp:"), QRect(8, 8, 100, 26));
    CBMusterTyp = new TMyComboBox(this);
    CBMusterTyp->setObjectName(QStringLiteral("CBMusterTyp"));
    CBMusterTyp->SetStyle(csOwnerDrawFixed);
    CBMusterTyp->SetItemHeight(22);
    // The entry's index is the stored type itself, so entries must keep the order of the rmType
    // values. The texts 1 to 4 are not drawn; OnDrawItem paints an icon instead.
    for (int32_t i = 0; i < 4; ++i)
        CBMusterTyp->addItem(QString::number(i + 1));
    CBMusterTyp->setGeometry(110, 8, 126, 26);
    CBMusterTyp->OnDrawItem = [this](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
        QPainter *painter = CBMusterTyp->Canvas().Painter;
        if (!painter)
            return;
        painter->fillRect(Rect, CBMusterTyp->Canvas().Brush);
        if (Index >= 0)
            PaintMusterTypIcon(*painter, Rect, Index, CBMusterTyp->Canvas().FontColor);
    };

    label(QStringLiteral("Musterlänge (in mm):"), QRect(250, 8, 134, 24));
    FIMusterLaenge = zahl("FIMusterLaenge", 1, 50, 1, QRect(384, 8, 80, 24));
    CBDynamisch = new QCheckBox(QStringLiteral("Musterlänge dynamisch ausgleichen"), this);
    CBDynamisch->setObjectName(QStringLiteral("CBDynamisch"));
    CBDynamisch->setGeometry(8, 100, 300, 24);

    label(QStringLiteral("Höhe oberhalb (in mm):"), QRect(8, 40, 156, 24));
    FIHoeheO = zahl("FIHoeheO", 0, 10, 0.1, QRect(166, 40, 70, 24));
    label(QStringLiteral("Höhe unterhalb (in mm):"), QRect(8, 70, 156, 24));
    FIHoeheU = zahl("FIHoeheU", 0, 10, 0.1, QRect(166, 70, 70, 24));

    PBVorschau = new TVorschau(*this, this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 132, DiagrammBreite, 80);

    PBAbschnitte = new TAbschnitte(*this, this);
    PBAbschnitte->setObjectName(QStringLiteral("PBAbschnitte"));
    PBAbschnitte->setGeometry(8, 220, DiagrammBreite, DiagrammHoehe);

    // The rows below the diagram hang on this value: 344 for the letters, 364 for the inputs, 392
    // for the slope boxes, 424 for the caption and 452 for the buttons.
    const int32_t reihe = 220 + DiagrammHoehe + 4;
    for (int32_t i = 0; i < 9; ++i) {
        // The leading 8 is the diagram's own left edge, so each letter is centred under its
        // section: C starts at 8 + 12 + 2 * 48 = 116.
        auto *buchstabe
            = label(QString(QChar(u'A' + i)),
                    QRect(8 + DiagrammStart + i * DiagrammSchritt, reihe, DiagrammSchritt, 18));
        buchstabe->setAlignment(Qt::AlignCenter);
    }
    for (int32_t i = 0; i < 8; ++i) {
        auto *input = new TIntInput(this);
        input->setObjectName(QStringLiteral("NIAbschnitt%1").arg(QChar(u'A' + i)));
        input->SetMin(AbschnittGrenzen[size_t(i)].first);
        input->SetMax(AbschnittGrenzen[size_t(i)].second);
        input->SetIncrement(1);
        input->setGeometry(8 + DiagrammStart + i * DiagrammSchritt + 1, reihe + 20,
                           DiagrammSchritt - 2, 24);
        // Refuses a value that would take the sum out of its limits. While the controls are being
        // filled the check is off, since a stored record may break the limits and must still be
        // shown.
        input->OnBeforeChanging = [this, i](QObject *, bool &Allow, int32_t &Wert) {
            if (!FSetting && !MusterAbschnittErlaubt(FMuster, i, Wert))
                Allow = false;
        };
        input->OnChangeValue = [this, i](QObject *) {
            AbschnittChanged(i);
        };
        NIAbschnitt[size_t(i)] = input;
    }
    LblAbschnittI = label(
        QString(), QRect(8 + DiagrammStart + 8 * DiagrammSchritt, reihe + 20, DiagrammSchritt, 24));
    LblAbschnittI->setObjectName(QStringLiteral("LblAbschnittI"));
    LblAbschnittI->setAlignment(Qt::AlignCenter);

    for (int32_t i = 0; i < 4; ++i) {
        auto *box = new TMyComboBox(this);
        box->setObjectName(QStringLiteral("CBSteigung%1").arg(QChar(u'B' + 2 * i)));
        box->SetStyle(csOwnerDrawFixed);
        box->SetItemHeight(22);
        // The index is the stored slope kind, so letters and kinds must both run from A to K
        // without a gap.
        for (int32_t k = 0; k <= rstTypeK; ++k)
            box->addItem(QString(QChar(u'A' + k)));
        // Placed under its slope section and 6 pixels wider on both sides: for i = 1, section D,
        // the box starts at 8 + 12 + 3 * 48 - 6 = 158 and is 60 wide. The flat sections between
        // the slopes leave room for this.
        box->setGeometry(8 + DiagrammStart + (2 * i + 1) * DiagrammSchritt - 6, reihe + 48,
                         DiagrammSchritt + 12, 26);
        box->OnDrawItem
            = [this, box, i](QWidget *, int32_t Index, const QRect &Rect, TOwnerDrawState) {
                  QPainter *painter = box->Canvas().Painter;
                  if (!painter)
                      return;
                  painter->fillRect(Rect, box->Canvas().Brush);
                  if (Index < 0)
                      return;
                  const QRect quadrat(Rect.left(), Rect.top(), Rect.height(), Rect.height());
                  // The icon is drawn in the direction the slope has for the current type, so a
                  // change of type also alters these boxes.
                  PaintSteigungIcon(*painter, quadrat, Index, SteigRichtung(FMuster.rmiType, i),
                                    box->Canvas().FontColor);
                  painter->setPen(box->Canvas().FontColor);
                  painter->drawText(Rect.adjusted(Rect.height() + 2, 0, 0, 0),
                                    Qt::AlignLeft | Qt::AlignVCenter, box->itemText(Index));
              };
        CBSteigung[size_t(i)] = box;
    }
    label(QStringLiteral("Abschnitte in % der Musterlänge"), QRect(8, reihe + 80, 300, 20));

    const int32_t knoepfe = reihe + 108;
    const TDialogButtons buttons = DialogButtons(this, knoepfe, {8, 126, 354}, HilfePattern);
    BtnUebernehmen = buttons.Uebernehmen;
    BtnVerwerfen = buttons.Verwerfen;
    BtnHilfe = buttons.Hilfe;
    setFixedSize(8 + DiagrammBreite + 8, knoepfe + 28 + 8);

    // Has to come after the last input is made, because findChildren sees only existing children.
    for (TCustomInput *input : findChildren<TCustomInput *>())
        input->SetCancelButton(BtnVerwerfen);
    AnswerRangeErrors(this, MakeRangeErrorDialog(this));

    // Connected after the entries were added: a QComboBox selects the first item it receives, and
    // that signal could overwrite the stored type with 0. An index of -1 is ignored, so an unknown
    // stored type survives.
    connect(CBMusterTyp, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (FSetting || Index < 0)
            return;
        FMuster.rmiType = Index;
        Repaint(true);
    });
    for (int32_t i = 0; i < 4; ++i)
        connect(CBSteigung[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i](int Index) {
            if (FSetting || Index < 0)
                return;
            SteigungFeld(FMuster, i) = Index;
            Repaint(true);
        });
    connect(CBDynamisch, &QCheckBox::toggled, this, [this](bool An) {
        if (FSetting)
            return;
        FMuster.rmiDynamisch = An;
        Repaint(false);
    });
    // Feld refers to a member of FMuster, which lives as long as the dialog, so the handler may
    // keep the reference beyond this call.
    const auto laenge = [this](TFloatInput *Input, int32_t &Feld) {
        Input->OnChangeValue = [this, Input, &Feld](QObject *) {
            if (FSetting || !FWerte.Neu(*Input))
                return;
            // Millimetres to tenths, 2.5 to 25. Rounded because decimals such as 1.1 have no exact
            // binary form and the product may fall just beside the whole number.
            Feld = RoundInt(Input->Value() * 10);
            Repaint(false);
        };
    };
    laenge(FIMusterLaenge, FMuster.rmiLaenge);
    laenge(FIHoeheO, FMuster.rmiHoeheO);
    laenge(FIHoeheU, FMuster.rmiHoeheU);
}

void TDlgRahmenMuster::LoadControls()
{
    // Without this flag the handlers would write half-loaded values back and check the section
    // sums while only some inputs are filled.
    FSetting = true;
    // Unknown stored kinds show no entry and stay in the record until chosen.
    CBMusterTyp->setCurrentIndex(
        FMuster.rmiType >= rmType1 && FMuster.rmiType <= rmType4 ? FMuster.rmiType : -1);
    // Divided by 10.0 and not 10, or 25 tenths would show as 2 mm instead of 2.5.
    FWerte.Zeige(*FIMusterLaenge, FMuster.rmiLaenge / 10.0);
    FWerte.Zeige(*FIHoeheO, FMuster.rmiHoeheO / 10.0);
    FWerte.Zeige(*FIHoeheU, FMuster.rmiHoeheU / 10.0);
    CBDynamisch->setChecked(FMuster.rmiDynamisch);
    const auto abschnitte = MusterAbschnitte(FMuster);
    for (size_t i = 0; i < abschnitte.size(); ++i)
        FWerte.Zeige(*NIAbschnitt[i], abschnitte[i]);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t art = SteigungFeld(FMuster, i);
        CBSteigung[size_t(i)]->setCurrentIndex(art >= rstTypeA && art <= rstTypeK ? art : -1);
    }
    UpdateAbschnittI();
    FSetting = false;
}

void TDlgRahmenMuster::AbschnittChanged(int32_t Index)
{
    if (FSetting)
        return;
    TIntInput &input = *NIAbschnitt[size_t(Index)];
    const int32_t wert = input.Value();
    int32_t &feld = AbschnittFeld(FMuster, Index);
    // The record already holds this value, so there is nothing to store or repaint.
    if (wert == feld)
        return;
    if (!MusterAbschnittErlaubt(FMuster, Index, wert)) {
        // Refused without a message: the input returns to the section's value.
        FSetting = true;
        FWerte.Zeige(input, feld);
        FSetting = false;
        return;
    }
    if (!FWerte.Neu(input))
        return;
    feld = wert;
    UpdateAbschnittI();
    Repaint(false);
}

void TDlgRahmenMuster::UpdateAbschnittI()
{
    LblAbschnittI->setText(QString::number(MusterAbschnittI(FMuster)));
}

// Abschnitte is true after a change of type or slope kind, which also alters the diagram and the
// icons in the boxes. Lengths, heights and the dynamic setting need only the preview redrawn.
void TDlgRahmenMuster::Repaint(bool Abschnitte)
{
    PBVorschau->update();
    if (Abschnitte) {
        PBAbschnitte->update();
        for (TMyComboBox *box : CBSteigung)
            box->update();
        CBMusterTyp->update();
    }
}

} // namespace opv
