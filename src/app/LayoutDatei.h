#pragma once
// The main window's file side: layout files (".pvl") written and read section by section, the new
// document, templates, the list of recent layouts and the layout named on the command line.
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace opv {

class TFeierBild;
class TFelder;
class TFieldProps;
class TLayoutBasis;
class TLayoutKalender;
class TReader;
class TWriter;

// The frame's magic and the versions this program writes (and the highest it reads).
inline const char *const LayoutMagic = "@@OPV-PVL@@";
inline constexpr int32_t LayoutVersion = 23;
inline constexpr int32_t DateiVersion = 32;

// A message of the file side: title and text (lines separated by "\n").
struct TLayoutMeldung
{
    QString Titel;
    QString Text;
};
// The main window sets where messages go; an empty hook shows the program's message dialog.
using TLayoutMeldungHook = std::function<void(const TLayoutMeldung &Meldung)>;
void SetLayoutMeldungHook(TLayoutMeldungHook Hook);
void ZeigeLayoutMeldung(const TLayoutMeldung &Meldung);

// The state of the property panel in a layout file: sixteen lists of open flags by frame name.
// With a panel model set, the model takes over the lists it knows (names only compared) and
// writes its own state for them; lists beyond the model's are kept as read, so that saving gives
// them back unchanged.
struct TPanelZustand
{
    static constexpr int ListenAnzahl = 16;
    std::vector<std::pair<QString, bool>> Listen[ListenAnzahl];
    TFieldProps *Modell = nullptr;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    void Clear();
    // Read in two steps: the lists read without changing anything, then taken over.
    static std::vector<std::vector<std::pair<QString, bool>>> ReadListen(TReader &Reader);
    void Uebernehmen(std::vector<std::vector<std::pair<QString, bool>>> Gelesen);
};

// The in-document picture pool's section. Read fills a staging pool that the new document takes
// over when it was read whole (Uebernehmen) and that is dropped when it was not (Verwerfen), so
// that masters still held elsewhere (the open document's undo steps, a copied field) are never
// emptied by opening a layout. Clear frees the masters nobody holds any more.
struct TBilderPoolTeil
{
    std::function<void(TReader &Reader)> Read;
    std::function<void(TWriter &Writer)> Write;
    std::function<void()> Clear;
    std::function<void()> Uebernehmen;
    std::function<void()> Verwerfen;
};
// How reading and saving a layout show their progress; the main window hands in its status
// window. Empty hooks show nothing.
struct TLayoutFortschritt
{
    // A text and the count that means the whole.
    std::function<void(const QString &Text, int64_t Maximum)> Zeige;
    // The count reached (reading: the position in the file).
    std::function<void(int64_t Stand)> Stand;
    // One more step (saving: a section or a picture written).
    std::function<void()> Schritt;
    std::function<void()> Ende;
};
// The process-wide picture pool's section; with a progress, the position in the file is shown
// after each picture read and a step made after each picture written.
TBilderPoolTeil StandardBilderPool(const TLayoutFortschritt *Fortschritt = nullptr);

// A document: the calendar and its field collection.
struct TLayoutDokument
{
    std::unique_ptr<TLayoutKalender> Kalender;
    std::unique_ptr<TFelder> Felder;
};

// Fields and layers being read reach their document through the program-wide pointers: while a
// document is read beside the open one, these point at it.
class TLeseDokumentScope
{
public:
    TLeseDokumentScope(TLayoutKalender &Kalender, TFelder &Felder);
    ~TLeseDokumentScope();
    TLeseDokumentScope(const TLeseDokumentScope &) = delete;
    TLeseDokumentScope &operator=(const TLeseDokumentScope &) = delete;

private:
    TLayoutBasis *FLayout;
    TFelder *FFelder;
};

// What a file brings besides its document for the program-wide holders (used colours, the
// property panel's open flags, the layout's choice of holidays and their pictures), held until
// the whole file is read and only then taken over.
struct TLayoutBeigaben;

// What reading a layout file came to.
enum TLayoutLeseErgebnis {
    leGelesen,
    leNichtGeoeffnet, // the file cannot be opened: no message
    leKeineLayoutDatei,
    leNeuereVersion,
    leLesefehler, // the document's reader reported failure
    leStreamFehler, // the stream ended early or held a value that cannot be taken
    leAndererFehler
};

// The file routines of the one open document. The document and the field collection belong to
// the main window; so do the program-wide pools the frame reads into (textures, structures,
// holidays, holiday pictures, used colours).
class TLayoutDatei
{
public:
    TLayoutDatei(TLayoutKalender &Kalender, TFelder &Felder);
    ~TLayoutDatei();
    TLayoutDatei(const TLayoutDatei &) = delete;
    TLayoutDatei &operator=(const TLayoutDatei &) = delete;

    // The document the file routines work on.
    TLayoutKalender &Kalender() const { return *FKalender; }
    TFelder &Felder() const { return *FFelder; }

    // Reads a layout file into a new document beside the open one, which takes its place only
    // when the file was read whole. A file that cannot be opened gives false without a message;
    // anything else that cannot be read gives a German message and leaves the open document and
    // everything of the program that hangs on it as it was.
    bool ReadLayout(const QString &FileName, bool Vorlage);
    TLayoutLeseErgebnis LetztesErgebnis() const { return FErgebnis; }
    // Reads the layout a user or the command line names (LayoutPfad); the last layout folder
    // becomes its folder.
    bool OpenLayout(const QString &Name);
    // Saves to the full path (without extension) through "<path>.~pvl": the old ".pvl" (and,
    // with the option "BackupFile", ".pvbak" made from it) stays until the new file is whole on
    // the disk. On failure: a German message, no temporary file left, false.
    bool SaveLayout(const QString &FullPath);
    // Saves under the present full path; false without one.
    bool SaveLayout();
    // The document and everything that hangs on it emptied; data collections and pools stay.
    void ClearLayout();
    // Geleert: the document was emptied already and a layout dialog wrote its values; else it
    // is emptied and becomes DIN A4 landscape.
    void NeuesLayout(bool Geleert = false);
    // Reads a template: the first year becomes the year after the current one, name and path are
    // cleared so that saving asks for a name.
    bool ReadVorlage(const QString &FileName);

    // The whole file as it would be saved; without preview (Boolean false in its place) when
    // asked, which is what reading back needs of a snapshot.
    void Write(QIODevice &Stream, bool MitVorschau) const;

    // Layout name (file name without folder and extension), full path (without extension) and
    // the folder of the last open or save.
    QString LayoutName;
    QString FullPath;
    QString LastLayoutFolder;
    TPanelZustand PanelZustand;
    TLayoutFortschritt Fortschritt;
    TBilderPoolTeil BilderPool = StandardBilderPool(&FAktiverFortschritt);
    // A layout is being read: the page view ignores clicks and keys meanwhile, since the
    // document it shows may be half replaced.
    bool Loading() const { return FLoading; }
    // The main window brings itself in line with a new, read or unread document.
    std::function<void(bool Vorlage)> OnInitNachLaden;
    // Everything pointing into the document lets go before it is emptied.
    std::function<void()> OnClearLayout;
    // An owner that can replace its document takes a read one in place of the open one, which
    // it hands back to be freed, and calls SetDokument. Without it the file, once read whole
    // beside the open document, is read again into the open one.
    std::function<TLayoutDokument(TLayoutDokument &&Gelesen)> DokumentTauschen;
    void SetDokument(TLayoutKalender &Kalender, TFelder &Felder);

    // For documents read by other readers (print packages) the same way: an empty document
    // beside the open one; one dropped, with the picture pool's staged masters; one read whole
    // taken in place of the open one with the holiday choice and pictures it brought, where
    // NochmalLesen reads it again into the open document when there is no DokumentTauschen.
    TLayoutDokument NeuesDokument() const;
    void VerwirfDokument(TLayoutDokument &Neu);
    void UebernimmDokument(TLayoutDokument Neu,
                           std::vector<int32_t> UngenutzteFeiertage,
                           std::vector<std::unique_ptr<TFeierBild>> Bilder,
                           const std::function<void()> &NochmalLesen);

private:
    bool ReadLayout(const QString &FileName, bool Vorlage, const std::function<void()> &VorAnzeige);
    void WriteItems(TWriter &Writer, bool MitVorschau) const;
    void ReadItems(TReader &Reader,
                   int32_t LayoutVersion,
                   int32_t DateiVersion,
                   TLayoutBeigaben &Beigaben);
    TLayoutLeseErgebnis ReadDocumentFrom(QIODevice &Stream,
                                         QString &Grund,
                                         TLayoutKalender &Kalender,
                                         TFelder &Felder,
                                         TLayoutBeigaben &Beigaben);
    // Reads the file into a new document beside the open one; the open one stays untouched.
    TLayoutLeseErgebnis
    ReadNeben(QIODevice &Stream, QString &Grund, TLayoutDokument &Neu, TLayoutBeigaben &Beigaben);
    // The read document and what it brings take the open one's place.
    void Uebernehmen(TLayoutDokument Neu,
                     TLayoutBeigaben &Beigaben,
                     const std::function<void()> &NochmalLesen);
    void MeldeLesefehler(TLayoutLeseErgebnis Ergebnis, const QString &Name, const QString &Grund);
    void WriteVorschau(TWriter &Writer) const;

    class TFortschrittScope;
    // Progress shown only while a layout is read or saved, not for snapshots.
    void ZeigeStand(const TReader &Reader) const;
    void ZeigeSchritt() const;

    TLayoutKalender *FKalender;
    TFelder *FFelder;
    TLayoutLeseErgebnis FErgebnis = leGelesen;
    bool FLoading = false;
    // Fortschritt while a layout is read or saved, else empty hooks.
    TLayoutFortschritt FAktiverFortschritt;
};

// The path of a layout named by the user or the command line: a name without folder lies in
// the "Layouts" folder with ".pvl" appended; any other path gets ".pvl" as its extension.
QString LayoutPfad(const QString &Name, const QString &LayoutsFolder);
// The layout the command line names: the first argument (program name excluded) that does not
// begin with "-"; empty when there is none.
QString LayoutAusKommandozeile(const QStringList &Argumente, const QString &LayoutsFolder);
// The data folder's "Layouts" folder, ending in "/".
QString LayoutsFolder();

// The recent layouts, most recent first, at most this many.
inline constexpr int HistoryMax = 8;
// Puts a path (without extension) at the top; a path in the "Layouts" folder (compared without
// regard to case) is kept by its name only.
void AddToHistory(QStringList &History, const QString &Path, const QString &LayoutsFolder);
// The file a history entry opens.
QString HistoryPfad(const QString &Eintrag, const QString &LayoutsFolder);

} // namespace opv
