#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace opv {

// The scanner interface of the program over SANE. Creating it opens nothing: the scanner
// library is started on first use, so that the start of the program never waits for devices.
class TTwain32
{
public:
    // ProgName is the identity the program presents to the scanner library.
    explicit TTwain32(const QString &ProgName, QWidget *mainWindow = nullptr);
    ~TTwain32();
    TTwain32(const TTwain32 &) = delete;
    TTwain32 &operator=(const TTwain32 &) = delete;

    // Starts the scanner library; false (and nothing kept) when it cannot start.
    bool LoadSourceManager();
    void UnloadSourceManager();
    bool SourceManagerLoaded() const { return FSourceManagerLoaded; }

    // The names of the scanners the library finds (local devices only); starts the library.
    QStringList ScannerNames();
    int32_t ScannerIndex() const { return FScannerIndex; }
    // -1 for none; an index outside the found scanners is not taken.
    bool SelectScanner(int32_t index);

    const QString &ProductName() const { return FProductName; }
    QWidget *MainWindow() const { return FMainWindow; }
    void SetMainWindow(QWidget *mainWindow) { FMainWindow = mainWindow; }

private:
    QString FProductName;
    QWidget *FMainWindow = nullptr;
    bool FSourceManagerLoaded = false;
    int32_t FScannerIndex = -1;
    QStringList FScannerNames;
};

// The program-wide scanner interface, made by the start-up and freed at its end.
void CreateTwain32(const QString &ProgName);
void FreeTwain32();
TTwain32 *Twain32();

} // namespace opv
