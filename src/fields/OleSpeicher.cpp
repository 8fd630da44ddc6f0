#include "fields/OleSpeicher.h"

#include <QIODevice>

namespace opv {

bool TCompoundFile::Open(const QByteArray &, QString *) { return false; }
QStringList TCompoundFile::StreamNames() const { return {}; }
std::optional<QByteArray> TCompoundFile::Stream(const QString &) const { return std::nullopt; }

TOlePraesentation LeseOlePraesentation(const QByteArray &) { return {}; }

void TOleObjekt::Clear()
{
    FDaten.clear();
    FPraesentation.reset();
}
uint32_t TOleObjekt::Aspekt() const { return 0; }
QByteArray TOleObjekt::Speicher() const { return {}; }
bool TOleObjekt::SetDaten(const QByteArray &) { return false; }
void TOleObjekt::SetSpeicher(uint32_t, const QByteArray &) { }
void TOleObjekt::Read(QIODevice &) { }
void TOleObjekt::Write(QIODevice &) const { }
const TOlePraesentation &TOleObjekt::Praesentation() const
{
    if (!FPraesentation)
        FPraesentation = TOlePraesentation();
    return *FPraesentation;
}

} // namespace opv
