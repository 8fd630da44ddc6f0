#pragma once
// The picture file dialogs show for a layout file: the preview stored at the file's start.
#include "base/Exceptions.h"

#include <QIODevice>
#include <QImage>
#include <QString>

namespace opv {

// A picture the stream does not hold, with the German reason.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

class TPreviewImage : public QImage
{
public:
    // Reads the preview from a layout file's start and leaves the stream right behind it.
    // EInvalidGraphic for a file without one; the picture is empty then.
    void LoadFromStream(QIODevice &Stream);
    void LoadFromFile(const QString &FileName);
};

// The picture kinds file dialogs know beside the platform's: "pvl" with "Orvak's Plenvo" while
// this unit is part of the program; empty for other extensions.
QString PreviewImageDescription(const QString &Extension);

} // namespace opv
