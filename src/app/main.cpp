// The program: sets up the application and shows the main window.
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/LayoutWindow.h"
#include "controls/StartUp.h"
#include "controls/Status.h"
#include "controls/ZoomTrackBar.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

using namespace opv;

// The zoom range and step of the main window's zoom bar.
constexpr int32_t MinZoom = 100;
constexpr int32_t MaxZoom = 400;
constexpr int32_t ZoomStep = 50;

// Until the real main window arrives: the page area showing calendar page 0 of a new DIN A4
// landscape document.
class TMainWindow : public QMainWindow
{
public:
    TMainWindow()
        : FKalender(std::make_unique<TLayoutKalender>(nullptr, kfDIN_A4_Querformat))
    {
        setObjectName(QStringLiteral("FrmMain"));
        setWindowTitle(ProgTitle());
        LWPreview = new TLayoutWindow(this);
        LWPreview->setObjectName(QStringLiteral("LWPreview"));
        LWPreview->SetPrinterPage(false);
        LWPreview->SetCentered(false);
        LWPreview->SetBevelOuter(bvNone);
        LWPreview->SetBevelInner(bvLowered);
        LWPreview->SetUpdateRuler(false);
        LWPreview->SetAcceptFiles(true);
        LWPreview->SetPrintScale(10);
        LWPreview->SetViewport(static_cast<int32_t>(FKalender->FBreite / 10),
                               static_cast<int32_t>(FKalender->FHoehe / 10), 0, 0);
        LWPreview->SetShowRuler(false);
        LWPreview->SetShowPrintRect(false);
        LWPreview->SetUnitText(QStringLiteral("cm"));
        LWPreview->SetUserBorderX(0);
        LWPreview->SetUserBorderY(0);
        // The sheet is transparent to the view: the page painter fills it in sheet units.
        LWPreview->SetTransparent(true);
        LWPreview->OnPaint = [this](QObject *) {
            PaintSheet();
        };
        // The zoom bar sits under the sheet; the wheel zoom moves it, and it sets the zoom.
        auto *centre = new QWidget(this);
        auto *column = new QVBoxLayout(centre);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        LWPreview->setParent(centre);
        column->addWidget(LWPreview, 1);
        TBZoom = new TZoomTrackBar(centre);
        TBZoom->setObjectName(QStringLiteral("TBZoom"));
        TBZoom->SetMin(MinZoom);
        TBZoom->SetMax(MaxZoom);
        TBZoom->SetFrequency(ZoomStep);
        TBZoom->SetLineSize(ZoomStep);
        TBZoom->SetPageSize(ZoomStep);
        TBZoom->TrackBar()->setSingleStep(ZoomStep);
        TBZoom->SetLabels({QStringLiteral("100"), QString(), QStringLiteral("200"), QString(),
                           QStringLiteral("300"), QString(), QStringLiteral("400")});
        TBZoom->SetPosition(LWPreview->Zoom());
        TBZoom->setFixedSize(260, 48);
        TBZoom->OnScroll = [this](QObject *, TScrollCode, int32_t &position) {
            // The bar moves in whole steps of the zoom.
            position = MinZoom
                + static_cast<int32_t>(Round(double(position - MinZoom) / ZoomStep)) * ZoomStep;
            LWPreview->SetZoom(std::clamp(position, MinZoom, MaxZoom));
        };
        column->addWidget(TBZoom, 0, Qt::AlignLeft);
        setCentralWidget(centre);

        QMenu *view = menuBar()->addMenu(QStringLiteral("&Anzeige"));
        const std::pair<QString, int32_t> zooms[] = {
            {QStringLiteral("&Normal (100% Zoom)"), 100}, {QStringLiteral("Zoom: 1&50%"), 150},
            {QStringLiteral("Zoom: &200%"), 200},         {QStringLiteral("Zoom: &300%"), 300},
            {QStringLiteral("Zoom: &400%"), 400},
        };
        for (const auto &[caption, zoom] : zooms) {
            const int32_t value = zoom;
            view->addAction(caption, this, [this, value] { TBZoom->SetPosition(value); });
        }
        resize(1024, 700);
        OpenOptions();
    }

    ~TMainWindow() override
    {
        SpeichereOptionen();
        if (TMyMemIniFile *options = OptionenDatei())
            options->WriteFormState(*this);
        SchliesseOptionen();
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint delta = event->angleDelta();
        const int32_t turn = delta.y() != 0 ? delta.y() : delta.x();
        const bool down = turn < 0;
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
            TShiftState shift;
            if (modifiers & Qt::ShiftModifier)
                shift |= ssShift;
            if (modifiers & Qt::ControlModifier)
                shift |= ssCtrl;
            if (down)
                LWPreview->MouseWheelDown(shift, TPoint {});
            else if (turn > 0)
                LWPreview->MouseWheelUp(shift, TPoint {});
        } else if (turn != 0) {
            const int32_t zoom = LWPreview->Zoom() + (down ? -ZoomStep : ZoomStep);
            TBZoom->SetPosition(std::clamp(zoom, MinZoom, MaxZoom));
        }
        event->accept();
    }

private:
    // The options file is opened with the main window; on a first start the registry fallback
    // fills it once.
    void OpenOptions()
    {
        if (OeffneOptionen(OptionsFileName())) {
            if (TMyMemIniFile *options = OptionenDatei())
                options->ReadFormState(*this);
            return;
        }
        OptionenAusRegistry();
        SpeichereOptionen();
        RestoreWindowFromRegistry(*this);
    }

    void PaintSheet()
    {
        TMyGraphics graphics(LWPreview->LayoutCanvas(), false, true);
        TGPSolidBrush paper(ARGB(0xFFFFFFFF));
        const float widthMM10 = static_cast<float>(LWPreview->UserWidth()) * 10;
        const float heightMM10 = static_cast<float>(LWPreview->UserHeight()) * 10;
        graphics.FillRectangle(&paper, 0.0f, 0.0f, widthMM10, heightMM10);
        if (TKalenderSeite *seite = FKalender->GetKalenderSeite(0)) {
            seite->RestoreAllRects();
            seite->PaintHintergrund(&graphics);
            seite->Layers()->Paint(&graphics);
            seite->PaintMarkierungen(&graphics);
        }
    }

    std::unique_ptr<TLayoutKalender> FKalender;

    TLayoutWindow *LWPreview = nullptr;
    TZoomTrackBar *TBZoom = nullptr;
};

// A request to end (the session logs out, or a service manager stops the program) goes the
// ordinary way out, so that the options reach the disk.
volatile std::sig_atomic_t TerminationRequested = 0;

extern "C" void RequestTermination(int)
{
    TerminationRequested = 1;
}

} // namespace

int main(int argc, char **argv)
{
    opv::GdiplusStartup();
    int result = 0;
    {
        opv::TOrvApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        application.setApplicationName(opv::ProgTitle());
        std::signal(SIGTERM, RequestTermination);
        std::signal(SIGINT, RequestTermination);
        QTimer terminationWatch;
        QObject::connect(&terminationWatch, &QTimer::timeout, &application, [] {
            if (TerminationRequested)
                QApplication::quit();
        });
        terminationWatch.start(100);
        opv::StartBaseUnits();
        // The catalogue hands in its builders before the shape unit renders the thumbnails.
        opv::RegisterShapeCatalogue();
        opv::ShapeUnitStartUp();
        // The colours chosen last come back from the previous run.
        opv::DlgColorsHelpContexts = {12, 206, 17};
        opv::LoadUsedColors();
        // Before any layout is read, so that every stored pattern finds its kind.
        opv::RegisterPatternKinds();
        {
            TMainWindow window;
            // The one status and progress window, created after the main window, shown on demand.
            TFrmStatus status(&window);
            FrmStatus = &status;
            window.show();
            result = application.exec();
            FrmStatus = nullptr;
        }
        opv::SaveUsedColors();
        opv::ShapeUnitShutDown();
        opv::EndBaseUnits();
        opv::FreeSharedPrinter();
    }
    opv::GdiplusShutdown();
    return result;
}
