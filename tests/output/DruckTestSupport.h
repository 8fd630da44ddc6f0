#pragma once
// Small calendars printed to PDF files and read back with the PDF tools: every page carries texts
// that name it, so that each sheet can be told by its words and their places.
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "output/OPV_Drucken.h"
#include "output/PdfDrucker.h"
#include "support/PrivateCups.h"
#include "text/FontInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace opv::test {

// The printer the document asks about its papers: every DIN sheet, the orientation kept.
class TDruckTestKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value) override { FOrientation = Value; }
    TPrinterOrientation FOrientation = poLandscape;
};

// A field that writes its text with the shown date's variables filled in as plain text, so
// that the PDF tools read it back (lettered texts become outlines).
class TDruckTestText : public TFeldFlaeche
{
public:
    TDruckTestText(TLayoutBereich *Bereich, float X, float Y, const QString &Inhalt)
        : TFeldFlaeche(Bereich, X, Y, nullptr)
        , FInhalt(Inhalt)
    {
        SetWidth(1200);
        SetHeight(150);
        EndChanging();
    }
    void Paint(TMyGraphics *Graphics) override
    {
        // The PDF tools read text a clip leaves out as well: a text whose centre is clipped
        // away is not written at all, so that what they read is what the sheet shows.
        const TGPRectF &rect = OrgRect();
        if (!Graphics->IsVisible(TGPPointF {rect.X + rect.Width / 2, rect.Y + rect.Height / 2}))
            return;
        const TCurrentDate &datum = CurrentDate();
        const QString text = ErsetzeVariablen(FInhalt, datum.Week, datum.Month, datum.Year);
        const std::unique_ptr<TGPFont> font(
            Graphics->CreateFont(QStringLiteral("Liberation Sans"), 20.0f, false, false));
        Graphics->DrawString(text, font.get(), 0xFF000000u, OrgRect(), StringAlignmentNear,
                             StringAlignmentNear);
    }

private:
    QString FInhalt;
};

// A word on a PDF page, its box in tenths of a millimetre from the sheet's top left.
struct TPdfWort
{
    QString Text;
    double X0, Y0, X1, Y1;
    double MitteX() const { return (X0 + X1) / 2; }
    double MitteY() const { return (Y0 + Y1) / 2; }
};

struct TPdfSeite
{
    double Breite = 0; // tenths of a millimetre
    double Hoehe = 0;
    std::vector<TPdfWort> Woerter;

    // The words in the order pdftotext reads them, joined by blanks.
    QString Text() const
    {
        QStringList texte;
        for (const TPdfWort &wort : Woerter)
            texte.append(wort.Text);
        return texte.join(QLatin1Char(' '));
    }
    // The words whose centre lies in the band between the fractions of the height, in reading
    // order.
    QString TextIn(double VonY, double BisY) const
    {
        QStringList texte;
        for (const TPdfWort &wort : Woerter)
            if (wort.MitteY() >= VonY * Hoehe && wort.MitteY() < BisY * Hoehe)
                texte.append(wort.Text);
        return texte.join(QLatin1Char(' '));
    }
    const TPdfWort *Wort(const QString &Text) const
    {
        for (const TPdfWort &wort : Woerter)
            if (wort.Text == Text)
                return &wort;
        return nullptr;
    }
};

// Every page of a PDF file with its words, read by pdftotext -bbox.
inline std::vector<TPdfSeite> LiesPdf(const QString &Datei)
{
    std::vector<TPdfSeite> seiten;
    const QString werkzeug = FindTool("pdftotext");
    EXPECT_FALSE(werkzeug.isEmpty()) << "poppler-utils is missing";
    QString ausgabe;
    const QString html = Datei + QStringLiteral(".html");
    if (!RunTool(werkzeug, {QStringLiteral("-bbox"), Datei, html}, ausgabe)) {
        ADD_FAILURE() << ausgabe.toStdString();
        return seiten;
    }
    QFile datei(html);
    if (!datei.open(QIODevice::ReadOnly))
        return seiten;
    const QString text = QString::fromUtf8(datei.readAll());
    const double zehntel = 254.0 / 72.0;
    static const QRegularExpression muster(QStringLiteral(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = muster.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            seiten.push_back(
                {m.captured(1).toDouble() * zehntel, m.captured(2).toDouble() * zehntel, {}});
            continue;
        }
        if (seiten.empty())
            continue;
        seiten.back().Woerter.push_back(
            {m.captured(7), m.captured(3).toDouble() * zehntel, m.captured(4).toDouble() * zehntel,
             m.captured(5).toDouble() * zehntel, m.captured(6).toDouble() * zehntel});
    }
    return seiten;
}

// A calendar document of 2027 with text fields on its pages, the field collection and the shown
// date put back after each test.
class DruckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAltDatum = CurrentDate();
        FDrucker = std::make_shared<TDruckTestKalDrucker>();
        SetAktFelder(&FFelder);
        ASSERT_TRUE(FOrdner.isValid());
    }
    void TearDown() override
    {
        FFelder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        FLayout.reset();
        CurrentDate() = FAltDatum;
        SetAusgabeAktiv(false);
    }

    // A layout of the format and kind over the whole of 2027 (or the given months from January).
    TLayoutKalender &
    Layout(TKalenderFormat Format, TKalenderArt Art = kaKlappKalender, int32_t Monate = 12)
    {
        FLayout = std::make_unique<TLayoutKalender>(nullptr, Format, FDrucker);
        SetFeldLayout(FLayout.get());
        TKalenderZeitraum &zeitraum = FLayout->Zeitraum();
        zeitraum.FKalenderArt = Art;
        zeitraum.FAnfangJahr = 2027;
        zeitraum.FAnfangMonat = 1;
        zeitraum.FZeitraumMonate = uint16_t(Monate);
        zeitraum.UpdateKalenderEnde();
        DruckZeitraum(2027, 1, Monate);
        return *FLayout;
    }

    // The print period as the print dialog sets it.
    void DruckZeitraum(int32_t Jahr, int32_t Monat, int32_t Monate)
    {
        TKalenderZeitraum &zeitraum = FLayout->Zeitraum();
        zeitraum.FDruStartJahr = uint16_t(Jahr);
        zeitraum.FDruStartMonat = uint16_t(Monat);
        const QDate ende = QDate(Jahr, Monat, 1).addMonths(Monate - 1);
        zeitraum.FDruEndeJahr = uint16_t(ende.year());
        zeitraum.FDruEndeMonat = uint16_t(ende.month());
    }

    // A text of the page: fixed words and the text variables ("{M} {J}").
    TFeldBasis *
    Text(TKalenderSeite *Seite, float X, float Y, const QString &Inhalt, int Bereich = 0)
    {
        return Lege(Seite,
                    std::make_unique<TDruckTestText>(BereichVon(Seite, Bereich), X, Y, Inhalt));
    }

    static TLayoutBereich *BereichVon(TKalenderSeite *Seite, int Bereich)
    {
        return Bereich == 0 ? Seite->Bereich1() : Seite->Bereich2();
    }

    // Puts the field on the page's first layer.
    TFeldBasis *Lege(TKalenderSeite *Seite, std::unique_ptr<TFeldBasis> Feld)
    {
        TFeldBasis *roh = FFelder.Add(std::move(Feld));
        TLayers *layers = Seite->Layers();
        TLayer *layer = layers->Count() > 0 ? layers->GetLayer(0)
                                            : layers->AddNewLayer(1, QStringLiteral("Standard"));
        layer->AddFeld(roh);
        return roh;
    }

    // A PDF printer on a sheet, its jobs written into the test's folder.
    std::unique_ptr<TPrinter>
    Drucker(TSheetSize Blatt, TPrinterOrientation Orientation, bool KannDuplex = true)
    {
        FAuftraege = std::make_shared<TPdfAuftraege>();
        auto drucker = std::make_unique<TPrinter>(std::make_unique<TPdfPrintBackend>(
            FOrdner.filePath(QStringLiteral("kalender.pdf")), FAuftraege, KannDuplex));
        drucker->SetScaling(cscMM10);
        drucker->SetSheetSize(Blatt);
        drucker->SetOrientation(Orientation);
        return drucker;
    }

    // Prints with the answers and hooks that count status texts and progress steps.
    void Drucke(TPrinter &Drucker, const TDruckDialogWerte &Werte)
    {
        const TDruckLauf lauf {*FLayout,
                               Drucker,
                               Werte,
                               [this](const QString &text) { FStatus.append(text); },
                               [this](int32_t maximum) { FMaximum = maximum; },
                               [this] { ++FSchritte; },
                               [this](bool drehen) {
                                   FGefragt.push_back(drehen);
                                   return FRueckseitenAbbrechen;
                               }};
        DruckeKalender(lauf);
    }

    // The pages of job i.
    std::vector<TPdfSeite> Auftrag(size_t i) const
    {
        if (i >= FAuftraege->size()) {
            ADD_FAILURE() << "no job " << i;
            return {};
        }
        EXPECT_TRUE((*FAuftraege)[i].Fertig);
        return LiesPdf((*FAuftraege)[i].Datei);
    }

    QTemporaryDir FOrdner;
    std::shared_ptr<TDruckTestKalDrucker> FDrucker;
    TFelder FFelder {nullptr};
    std::unique_ptr<TLayoutKalender> FLayout;
    std::shared_ptr<TPdfAuftraege> FAuftraege;
    QStringList FStatus;
    int32_t FMaximum = -1;
    int32_t FSchritte = 0;
    std::vector<bool> FGefragt;
    bool FRueckseitenAbbrechen = false;
    TCurrentDate FAltDatum;
};

} // namespace opv::test
