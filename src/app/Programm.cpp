#include "app/Programm.h"

#include "app/BackupFrm.h"
#include "app/OPV_Main.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ProgrammStil.h"
#include "controls/StartUp.h"
#include "controls/Status.h"
#include "dialogs/data/DatenDialoge.h"
#include "dialogs/fields/FormTextDialoge.h"
#include "dialogs/editor/EditorDialoge.h"
#include "dialogs/fields/KalenderDialoge.h"
#include "dialogs/fields/KalenderFrames.h"
#include "document/FeldGruppe.h"
#include "document/ZoomThread.h"
#include "fields/BilderDlg.h"
#include "fields/BilderGalerie.h"
#include "fields/DlgGraphicFont.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldGrafikText.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/SeitenFelder.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "output/BereichLayoutDlg.h"
#include "output/HTTPClientStuff.h"
#include "output/OPV_DruckAuftragDlg.h"
#include "output/OPV_DruckenDlg.h"
#include "output/ProgUpdateDlg.h"
#include "output/TextureDownloadDlg.h"
#include "pictures/BildFuellung.h"
#include "pictures/PictureFormats.h"
#include "props/Frame_Fuellung.h"
#include "props/FuellungDlg.h"
#include "props/PatternFillFrm.h"
#include "props/SonderzeichenDlg.h"
#include "shapes/Fuellungen.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"
#include "text/MyFormTextEdit.h"

#include <QApplication>
#include <QImageReader>
#include <QLocale>
#include <QTimer>

#include <csignal>
#include <thread>

namespace {

// A request to end (the session logs out, or a service manager stops the program) goes the
// ordinary way out, so that the options reach the disk.
volatile std::sig_atomic_t TerminationRequested = 0;

extern "C" void RequestTermination(int)
{
    TerminationRequested = 1;
}

} // namespace

namespace opv {

int ProgrammLauf(int &argc, char **argv, const std::function<void(TFrmMain &)> &NachStart)
{
    GdiplusStartup();
    int result = 0;
    {
        TOrvApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        application.setStyle(new TProgrammStil);
        application.setApplicationName(ProgTitle());
        std::signal(SIGTERM, RequestTermination);
        std::signal(SIGINT, RequestTermination);
        // Checked from every loop, the questions' own among them.
        TFrmMain *hauptfenster = nullptr;
        QTimer terminationWatch;
        QObject::connect(&terminationWatch, &QTimer::timeout, &application, [&hauptfenster] {
            if (!TerminationRequested)
                return;
            TerminationRequested = 0;
            if (hauptfenster)
                hauptfenster->BeendeAufAnfrage();
            else
                QCoreApplication::exit(0);
        });
        terminationWatch.start(100);
        // The first frame's group boxes draw a picture read from a file, and the first such read
        // loads every picture reader Qt has; they load here on a thread of their own while the
        // units start and the window is built. It is joined before the application goes.
        // The own picture format and GIF writing join Qt's readers and writers first.
        RegisterPictureFormats();
        std::jthread pictureReaders([] { QImageReader::supportedImageFormats(); });
        // The main window asks for the printer first thing, and a print server takes its time to
        // answer: the printer is made meanwhile, beside the units' start, and is there (or known
        // missing) when the window is built.
        std::jthread printerQuery([] {
            try {
                DruckerOderNichts();
            } catch (...) {
                // The window asks again and handles what goes wrong.
            }
        });
        StartBaseUnits();
        // The catalogue hands in its builders before the shape unit renders the thumbnails.
        RegisterShapeCatalogue();
        ShapeUnitStartUp();
        // The colours chosen last come back from the previous run.
        DlgColorsHelpContexts = {12, 206, 17};
        LoadUsedColors();
        // Before any layout is read, so that every stored pattern finds its kind.
        RegisterPatternKinds();
        // Picture fills hold picture settings; before any layout is read.
        RegisterBildFuellung();
        // The field kinds of the calendar, before the first layout is read.
        RegisterFeldKalender();
        RegisterFeldText();
        RegisterFeldWochenKal();
        RegisterFeldGruppe();
        RegisterSeitenFelder();
        SetGrafikSchriftErsatz(&TDlgGraphicFont::Execute);
        // The panel's calendar list takes the calendar field's frames before its groups are made.
        RegisterKalenderFrames();
        // The calendar field dialog and the day note dialog behind the main window's commands.
        RegisterKalenderDialoge();
        // The shape and graphic text fields' dialogs.
        RegisterFormTextDialoge();
        // The calendar data dialogs behind the administration menu and the day cell's command.
        RegisterDatenDialoge();
        // Grid, guide lines, colour scheme, page layout, information and the start's dialogs.
        RegisterEditorDialoge();
        // The data backup behind the extras menu.
        RegisterDatensicherung();
        // The client of the maker's server, handed to the online gallery.
        StartHTTPClient();
        SetGalerieHttp({&ClientCheckConnection, &ClientDownloadFile, &ClientReadCompressed});
        // The program update's check at start and its two commands.
        RegisterUpdateDialoge();
        // Texture packages: the administration menu's command and the announcement at start.
        RegisterTextureDownload();
        // The online print order; its print file comes from the producer the main window hands
        // in with SetDruckDateiErzeuger.
        RegisterDruckAuftrag();
        // The texture packages on the server are listed by the same client.
        SetTextureListRequest([](const QString &Folder, QStringList &List) {
            THTTPClient *client = HTTPClient();
            return client && client->GetTextFiles(Folder, List);
        });
        // The fill frames open the picture dialog on a picture fill's settings.
        TFraFuellung::SetStandardDlgBilderExecute([](TFillPicture &Bild, bool FeldBild) {
            auto *fuellung = dynamic_cast<TBildFuellung *>(&Bild);
            return fuellung && DlgBilder()->Execute(fuellung->Bild(), FeldBild);
        });
        // Every fill frame opens the one pattern-fill editor.
        InstallDlgFuellung();
        // The formatted-text editor's special characters come from the special-character dialog.
        SetFormTextSonderzeichenHook([](QWidget *Parent, QString &Fontname, QChar &Ch) {
            return TDlgSonderzeichen(Parent).Execute(Fontname, Ch, false, true)
                != TDlgSonderzeichen::mrCancel;
        });
        // Dropped and pasted pictures and metafiles reach their fields through these.
        TFrmMain::SetFeldDateiLader(ftBild, LadeFeldBild);
        TFrmMain::SetFeldDateiLader(ftKalBilder, LadeFeldKalBilder);
        TFrmMain::SetFeldDateiLader(ftGrafik, LadeFeldGrafik);
        printerQuery.join();
        {
            TFrmMain window(QApplication::arguments());
            hauptfenster = &window;
            if (NachStart)
                window.OnGestartet = [&window, &NachStart] {
                    NachStart(window);
                };
            // The one status and progress window, created after the main window, shown on demand.
            TFrmStatus status(&window);
            FrmStatus = &status;
            // The main window shows itself at the end of its second start-up step.
            result = application.exec();
            ZoomThread().Terminate();
            FreeDlgDrucken();
            FreeDlgBilder();
            FreeDlgBereichLayout();
            FreeDlgFuellung();
            FreeFrmPatternFill();
            FreeEditorDialoge();
            FrmStatus = nullptr;
            hauptfenster = nullptr;
        }
        SetGalerieHttp({});
        EndHTTPClient();
        SaveUsedColors();
        ShapeUnitShutDown();
        EndBaseUnits();
        FreeSharedPrinter();
    }
    GdiplusShutdown();
    return result;
}

} // namespace opv
