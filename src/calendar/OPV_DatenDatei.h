#pragma once
#include "base/ObjPool.h"
#include "base/TypedStream.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TReader;
class TWriter;

// A collection of the user's calendar data with its own file in the data folder. Every such file
// has one frame: String magic, Int format version, the collection's own header values, Int count,
// the items; print packages carry the same sequence without the file.
//
// A collection derives from this class and supplies the header and the items. Items are read into
// a staging area of the collection and taken over only when the whole body was read, so that a
// refused or damaged file never leaves a half-read collection behind.
class TDatenBestand
{
public:
    TDatenBestand(QString dateiName, QString magic, int32_t version);
    virtual ~TDatenBestand();
    TDatenBestand(const TDatenBestand &) = delete;
    TDatenBestand &operator=(const TDatenBestand &) = delete;

    // True when the file does not exist (the collection keeps what it has) or was read
    // completely; false for another magic, a newer version or any read error. The collection
    // then keeps what it had before, and Fehlertext says why.
    virtual bool Read();
    // Replaces the file atomically: the previous file stays whole until the new one is complete,
    // so a full disk never destroys it. Raises EWriteError on failure, and without touching the
    // file when it was refused as coming from a newer program.
    void Write();
    // The same body from and into a print package.
    bool ReadPrint(TReader &reader);
    // Reads such a body without taking it over: true when it is whole.
    bool PruefePrint(TReader &reader);
    void WritePrint(TWriter &writer) const;

    QString DateiPfad() const;
    const QString &DateiName() const { return FDateiName; }
    const QString &Magic() const { return FMagic; }
    int32_t Version() const { return FVersion; }
    // Why the last Read or ReadPrint answered false, in German; empty after success.
    const QString &Fehlertext() const { return FFehlertext; }
    // The file in the data folder came from a newer program; Write keeps away from it until a
    // later Read accepts the file again.
    bool DateiGesperrt() const { return FGesperrt; }

protected:
    // The versions this collection reads; by default 1 up to its own.
    virtual bool KenntVersion(int32_t version) const;
    virtual void LeseKopf(TReader &reader, int32_t version);
    virtual void SchreibeKopf(TWriter &writer) const;

    // Starts an empty staging area, reads one item into it, takes it over or drops it.
    // UebernimmGelesenes replaces the collection's items by the staged ones.
    virtual void BeginneLesen() = 0;
    virtual void LeseEintrag(TReader &reader, int32_t version) = 0;
    virtual void UebernimmGelesenes() = 0;
    virtual void VerwirfGelesenes() = 0;

    virtual int32_t AnzahlEintraege() const = 0;
    virtual void SchreibeEintraege(TWriter &writer) const = 0;
    // Values a collection keeps behind its items (the holidays' next identifier); none by default.
    virtual void LeseSchluss(TReader &reader, int32_t version);
    virtual void SchreibeSchluss(TWriter &writer) const;

    // What Read answers when the file does not exist; collections with an older file convert it
    // here.
    virtual bool DateiFehlt();

    // Reads magic, version, header, count and items from a reader; true when complete. Sets
    // Fehlertext and, for a newer version, the lock, when asked to.
    bool LeseRumpf(TReader &reader, bool ausDatei, bool uebernehmen = true);
    void SetzeFehler(const QString &text) { FFehlertext = text; }
    // The older file of that name beside the data files, or empty when there is none.
    static QString AlteDatei(const QString &name);

private:
    void SchreibeRumpf(TWriter &writer) const;

    QString FDateiName;
    QString FMagic;
    int32_t FVersion;
    QString FFehlertext;
    bool FGesperrt = false;
    // The file was damaged when read; the first write keeps a copy of it beside the new one.
    bool FBeschaedigt = false;
};

// The frame's German messages, also used by collections that convert older files.
QString DatenDateiNeuereVersionText(const QString &dateiName);
QString DatenDateiLesefehlerText(const QString &dateiName);
QString DatenDateiFalscheKennungText(const QString &dateiName);

// A collection of T items kept in an owning pool: items are read into a staging list by T's
// reading constructor and written by T::Write in pool order. The collection takes the staged
// items over in UebernimmGelesenes.
template<class T> class TDatenBestandPool : public TDatenBestand
{
public:
    using TDatenBestand::TDatenBestand;

protected:
    virtual const TObjPool<T> &Pool() const = 0;

    void BeginneLesen() override { FGelesen.clear(); }
    void LeseEintrag(TReader &reader, int32_t) override
    {
        FGelesen.push_back(std::make_unique<T>(reader));
    }
    void VerwirfGelesenes() override { FGelesen.clear(); }
    int32_t AnzahlEintraege() const override { return Pool().Count(); }
    void SchreibeEintraege(TWriter &writer) const override
    {
        for (const T *item : Pool())
            item->Write(writer);
    }

    // Replaces the pool's items by the staged ones, sorted once at the end.
    void UebernimmInPool(TObjPool<T> &pool)
    {
        pool.Clear();
        pool.SetSorted(false);
        for (std::unique_ptr<T> &item : FGelesen)
            pool.Add(item.release());
        FGelesen.clear();
        pool.SetSorted(true);
    }

    // DateiFehlt of a collection that converts an older file on first start: reads it through
    // leseAlt(path, items), takes it over and writes the new file; without an older file there
    // is nothing to do.
    template<class LeseAltFn> bool UebernimmAlteDatei(const QString &name, LeseAltFn leseAlt)
    {
        const QString path = AlteDatei(name);
        if (path.isEmpty())
            return true;
        std::vector<std::unique_ptr<T>> items;
        if (!leseAlt(path, items)) {
            SetzeFehler(DatenDateiLesefehlerText(name));
            return false;
        }
        FGelesen = std::move(items);
        UebernimmGelesenes();
        Write();
        return true;
    }

    std::vector<std::unique_ptr<T>> FGelesen;
};

// Writes a data file atomically: the body goes into a new file that replaces the old one only
// when complete. With beschaedigt the old file, found damaged when it was read, is first kept
// once as path + ".defekt". Raises EWriteError naming dateiName.
void SchreibeDatenDatei(const QString &pfad,
                        const QString &dateiName,
                        bool beschaedigt,
                        const std::function<void(TWriter &)> &rumpf);

// The collections, the place and the zodiac settings in memory came from a print package: none
// of them is written into the user's files or options until they are loaded from there again.
bool DatenAusDruckdatei();
void SetDatenAusDruckdatei(bool Wert);

} // namespace opv
