#pragma once
// The tests' own writer of a picture gallery: index, previews and picture containers as a
// server holds them.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace opv::test {

struct TSchreibBild
{
    int32_t Nr = 0;
    QString Fotograf;
    int32_t KB = 0;
    QString Groesse;
};

struct TSchreibThema
{
    QString Name;
    QString Ordner;
    std::vector<TSchreibBild> Bilder;
};

// The index's typed values before deflating.
QByteArray GalerieIndexWerte(const std::vector<TSchreibThema> &Themen,
                             const QByteArray &Kennung,
                             int32_t Version);
QByteArray GalerieIndexWerte(const std::vector<TSchreibThema> &Themen);
// A zlib stream written by zlib itself, not by the program's packer.
QByteArray ZlibPacken(const QByteArray &Bytes);
// A zlib stream of Count zero bytes, made piece by piece (a few hundred KB for gigabytes).
QByteArray ZlibNullen(qint64 Count);
// Enciphers with the gallery password in force.
QByteArray GalerieVerschluesseln(QByteArray Bytes);

struct TContainerArt
{
    QByteArray Kennung; // empty: the right one
    int32_t Version = 1;
    std::optional<int64_t> Laenge; // the stored length when it should lie
};
// The container's typed values before deflating and enciphering.
QByteArray GalerieContainerWerte(const QByteArray &Bild, const TContainerArt &Art = {});
// A container as the server holds it: deflated and enciphered.
QByteArray GalerieContainer(const QByteArray &Bild, const TContainerArt &Art = {});

// A small JPEG picture of one colour, its number drawn in, as preview or picture.
QByteArray GalerieJpeg(int32_t Nr, int Breite, int Hoehe);

// Every file of a gallery below the gallery's subfolder: the index, a preview per picture in
// its theme's folder and a container per picture. Keys are paths relative to the subfolder.
std::map<QString, QByteArray> GalerieDateien(const std::vector<TSchreibThema> &Themen);

} // namespace opv::test
