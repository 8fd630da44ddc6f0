#include "props/FuellSeitenFarben.h"

#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "props/FrameHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <cmath>

namespace opv {

namespace {

constexpr int32_t KopfHoehe = 16;
constexpr int32_t FarbHoehe = 32;
constexpr int32_t FarbBreite = 36;

class TSeiteFaeden : public TFuellSeite
{
public:
    TSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
        : TFuellSeite(Umfeld, Seite)
    {
        Nachher = [this] {
            M()->CreateTexture();
            FUmfeld.Vorschau();
        };
        RBThreadsGerade = Radio(Seite, "RBThreadsGerade", QStringLiteral("Gerade Fäden"),
                                {4, 0, 120, 22}, false);
        RBThreadsGebogen = Radio(Seite, "RBThreadsGebogen", QStringLiteral("Gebogene Fäden"),
                                 {128, 0, 130, 22}, true);
        Label(Seite, QStringLiteral("Mustergröße:"), 4, 26);
        IIThreadsGroesse = Int(Seite, "IIThreadsGroesse", {110, 26, 70, 22}, 64, 1024, 1,
                               [this](int32_t V) { M()->FPatternSize = V; });
        Label(Seite, QStringLiteral("Px"), 184, 26);
        Label(Seite, QStringLiteral("max. Fadenlänge:"), 4, 50);
        IIThreadsLaenge = Int(Seite, "IIThreadsLaenge", {110, 50, 70, 22}, 50, 1000, 1,
                              [this](int32_t V) { M()->FLaenge = V; });
        Label(Seite, QStringLiteral("Px"), 184, 50);
        Label(Seite, QStringLiteral("Anzahl Fäden:"), 4, 74);
        IIThreadsAnzahl = Int(Seite, "IIThreadsAnzahl", {110, 74, 70, 22}, 50, 10000, 10,
                              [this](int32_t V) { M()->FAnzahl = V; });

        PnThreadsGerade = new TOrvPanel(Seite);
        PnThreadsGerade->setObjectName(QStringLiteral("PnThreadsGerade"));
        PnThreadsGerade->setGeometry(2, 100, 256, 84);
        Label(PnThreadsGerade, QStringLiteral("Drehung:"), 2, 0);
        IIThreadsDrehung = Int(PnThreadsGerade, "IIThreadsDrehung", {72, 0, 58, 22}, 0, 360, 1,
                               [this](int32_t V) { M()->FDrehung = V; });
        Label(PnThreadsGerade, QStringLiteral("Abweichung:"), 2, 24);
        IIThreadsAbweichung = Int(PnThreadsGerade, "IIThreadsAbweichung", {72, 24, 58, 22}, 0, 45,
                                  1, [this](int32_t V) {
                                      M()->FAbweichung = V;
                                      Spreizung();
                                  });
        Label(PnThreadsGerade, QStringLiteral("Fadendicke:"), 2, 48);
        IIThreadsDicke
            = Int(PnThreadsGerade, "IIThreadsDicke", {72, 48, 58, 22}, 1, 10, 1, [this](int32_t V) {
                  M()->FDicke = V;
                  Spreizung();
              });
        CBThreadsQuer = Check(PnThreadsGerade, "CBThreadsQuer", QStringLiteral("Querfäden"),
                              {140, 0, 110, 22}, [this](bool C) { M()->FQuer = C; });
        CBThreadsZufall = Check(PnThreadsGerade, "CBThreadsZufall", QStringLiteral("Spreizung"),
                                {140, 24, 110, 22}, [this](bool C) { M()->FZufall = C; });
        PnThreadsGebogen = new TOrvPanel(Seite);
        PnThreadsGebogen->setObjectName(QStringLiteral("PnThreadsGebogen"));
        PnThreadsGebogen->setGeometry(262, 0, 256, 26);
        Label(PnThreadsGebogen, QStringLiteral("Rundung:"), 2, 2);
        IIThreadsRundung = Int(PnThreadsGebogen, "IIThreadsRundung", {72, 2, 58, 22}, 0, 360, 1,
                               [this](int32_t V) { M()->FRundung = V; });

        TOrvGroupBox *farben = Gruppe(Seite, QStringLiteral("Fädenfarbe(n):"), {262, 30, 256, 122});
        BtnThreadsColorAppend = Knopf(farben, "BtnThreadsColorAppend", QStringLiteral("+"),
                                      {6, 16, 28, 24}, [this] { FarbeAnhaengen(); });
        BtnThreadsColorAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
        BtnThreadsColorDelete = Knopf(farben, "BtnThreadsColorDelete", QStringLiteral("✕"),
                                      {36, 16, 28, 24}, [this] { FarbeLoeschen(); });
        BtnThreadsColorDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
        Label(farben, QStringLiteral("Aktuell ausgewählte Farbe:"), 70, 18);
        CBThreadsCurrentColor = new TOrvColorBox(farben);
        CBThreadsCurrentColor->setObjectName(QStringLiteral("CBThreadsCurrentColor"));
        CBThreadsCurrentColor->setGeometry(200, 16, 50, 24);
        // Thread colours are opaque: the dialog asks for a colour without opacity.
        CBThreadsCurrentColor->OnBtnClick
            = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
                  Changed = TDlgColors::Execute(Color, false);
                  Alpha = 255;
              };
        CBThreadsCurrentColor->OnChanged = [this](QObject *) {
            const int32_t col = DGThreadsColors->Col();
            if (Updating() || col < 0 || col >= M()->FarbenAnzahl())
                return;
            M()->SetFarbe(col, CBThreadsCurrentColor->GPColor() | 0xFF000000u);
            ListeGeaendert();
        };
        DGThreadsColors = new TDrawGrid(farben);
        DGThreadsColors->setObjectName(QStringLiteral("DGThreadsColors"));
        DGThreadsColors->setGeometry(6, 44, 244, KopfHoehe + FarbHoehe + 4);
        DGThreadsColors->SetRowCount(2);
        DGThreadsColors->SetDefaultColWidth(FarbBreite);
        DGThreadsColors->OnDrawCell = [this](TDrawGrid *, QPainter &Painter, int32_t Col,
                                             int32_t Row, const QRect &Rect, bool Selected) {
            Zelle(Painter, Col, Row, Rect, Selected);
        };
        DGThreadsColors->OnSelectCell = [this](QObject *) {
            AktuelleZeigen();
        };
        DGThreadsColors->OnDblClick = [this](QObject *) {
            CBThreadsCurrentColor->BtnClick();
        };
        // The grid moves its columns itself; the colours follow.
        DGThreadsColors->OnMoveCol = [this](TDrawGrid *, int32_t From, int32_t To) {
            if (Updating())
                return;
            M()->MoveFarbe(From, To);
            ListeGeaendert();
        };
        BtnThreadsUpdate = Knopf(Seite, "BtnThreadsUpdate", QStringLiteral("Muster neu erzeugen"),
                                 {262, 158, 256, 26}, [this] { Nachher(); });
    }

    void Laden() override
    {
        TPatternThreads *m = M();
        Zeige(IIThreadsAnzahl, m->FAnzahl);
        Zeige(IIThreadsDicke, m->FDicke);
        Zeige(IIThreadsLaenge, m->FLaenge);
        Zeige(IIThreadsGroesse, m->FPatternSize);
        Zeige(IIThreadsDrehung, int32_t(std::lround(m->FDrehung)));
        Zeige(IIThreadsAbweichung, m->FAbweichung);
        Zeige(IIThreadsRundung, m->FRundung);
        Zeige(CBThreadsQuer, m->FQuer);
        Zeige(CBThreadsZufall, m->FZufall);
        RBThreadsGerade->setChecked(!m->FBezier);
        RBThreadsGebogen->setChecked(m->FBezier);
        PanelsFreigeben();
        DGThreadsColors->SetColCount(m->FarbenAnzahl());
        DGThreadsColors->SetCol(0);
        AktuelleZeigen();
        Spreizung();
        ListeAnzeigen();
    }

private:
    TPatternThreads *M() const { return MusterAls<TPatternThreads>(FUmfeld, ptThreads); }

    QRadioButton *
    Radio(QWidget *Parent, const char *Name, const QString &Text, const QRect &Rect, bool Bezier)
    {
        auto *button = new QRadioButton(Text, Parent);
        button->setObjectName(QLatin1String(Name));
        button->setGeometry(Rect);
        connect(button, &QRadioButton::clicked, this, [this, Bezier] {
            if (Updating())
                return;
            M()->FBezier = Bezier;
            PanelsFreigeben();
            Nachher();
        });
        return button;
    }

    void PanelsFreigeben()
    {
        PnThreadsGerade->SetEnabled(!M()->FBezier);
        PnThreadsGebogen->SetEnabled(M()->FBezier);
    }

    // Spreading needs threads that are thick and deviate.
    void Spreizung()
    {
        CBThreadsZufall->setEnabled(!M()->FBezier && M()->FDicke >= 2 && M()->FAbweichung > 0);
    }

    void AktuelleZeigen()
    {
        const int32_t col = DGThreadsColors->Col();
        if (col >= 0 && col < M()->FarbenAnzahl())
            CBThreadsCurrentColor->SetGPColor(M()->GetFarbe(col));
    }

    void ListeAnzeigen()
    {
        DGThreadsColors->SetColCount(M()->FarbenAnzahl());
        DGThreadsColors->SetRowHeight(0, KopfHoehe);
        const int32_t weniger
            = DGThreadsColors->AllColsVisible() ? 0 : TDrawGrid::ScrollArrowHeight();
        DGThreadsColors->SetRowHeight(1, FarbHoehe - weniger);
        // At least one colour stays.
        BtnThreadsColorDelete->setEnabled(M()->FarbenAnzahl() > 1);
        DGThreadsColors->viewport()->update();
    }

    void ListeGeaendert()
    {
        ListeAnzeigen();
        Nachher();
    }

    void FarbeAnhaengen()
    {
        TColor farbe = 0;
        if (!TDlgColors::Execute(farbe, false))
            return;
        M()->AddFarbe(0xFF000000u | ColorToGPColor(farbe));
        ListeAnzeigen();
        DGThreadsColors->SetCol(M()->FarbenAnzahl() - 1);
        AktuelleZeigen();
        Nachher();
    }

    void FarbeLoeschen()
    {
        const int32_t col = DGThreadsColors->Col();
        if (M()->FarbenAnzahl() <= 1 || col < 0 || col >= M()->FarbenAnzahl())
            return;
        M()->DeleteFarbe(col);
        ListeAnzeigen();
        DGThreadsColors->SetCol(std::min(col, M()->FarbenAnzahl() - 1));
        AktuelleZeigen();
        Nachher();
    }

    void Zelle(QPainter &Canvas, int32_t Col, int32_t Row, const QRect &Rect, bool Selected)
    {
        const QPalette &p = DGThreadsColors->palette();
        if (Row == 0) {
            Canvas.fillRect(Rect, p.color(QPalette::Button));
            Canvas.setPen(p.color(QPalette::Light));
            Canvas.drawLine(Rect.topLeft(), Rect.topRight());
            Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
            Canvas.setPen(p.color(QPalette::Dark));
            Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
            Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
            Canvas.setPen(p.color(QPalette::ButtonText));
            Canvas.drawText(Rect, Qt::AlignCenter, QStringLiteral("%1.").arg(Col + 1));
            return;
        }
        if (Col < 0 || Col >= M()->FarbenAnzahl())
            return;
        Canvas.fillRect(Rect, Selected ? p.color(QPalette::Highlight) : p.color(QPalette::Base));
        const QRect weiss = Rect.adjusted(2, 2, -2, -2);
        Canvas.fillRect(weiss, Qt::white);
        Canvas.fillRect(weiss.adjusted(2, 2, -2, -2), QColor::fromRgba(M()->GetFarbe(Col)));
    }

    QRadioButton *RBThreadsGerade;
    QRadioButton *RBThreadsGebogen;
    TIntInput *IIThreadsGroesse;
    TIntInput *IIThreadsLaenge;
    TIntInput *IIThreadsAnzahl;
    TOrvPanel *PnThreadsGerade;
    TIntInput *IIThreadsDrehung;
    TIntInput *IIThreadsAbweichung;
    TIntInput *IIThreadsDicke;
    QCheckBox *CBThreadsQuer;
    QCheckBox *CBThreadsZufall;
    TOrvPanel *PnThreadsGebogen;
    TIntInput *IIThreadsRundung;
    TImgSpeedBtn *BtnThreadsColorAppend;
    TImgSpeedBtn *BtnThreadsColorDelete;
    TOrvColorBox *CBThreadsCurrentColor;
    TDrawGrid *DGThreadsColors;
    TImgSpeedBtn *BtnThreadsUpdate;
};

} // namespace

TFuellSeite *MakeSeiteFaeden(const TFuellSeitenUmfeld &Umfeld, QWidget *Seite)
{
    return new TSeiteFaeden(Umfeld, Seite);
}

} // namespace opv
