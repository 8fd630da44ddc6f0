/*
 * Shows the textures of the global pool GPTextures() in an owner-drawn combo box and lets a button
 * add picture files to that pool. A click runs from BtnClicked through AskFileName and AddFile to
 * LoadAndAddBitmap, which enters the texture in the pool and in the list. Each list entry carries
 * a pointer to its pool texture, so Reload has to follow when the pool's contents change.
 * FItemIndex remembers the last selection dealt with: Selected reports a change only when the
 * combo's index differs from it, and the setters update it without calling OnChange.
 */
#include "controls/GPMusterBox.h"

#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/SortList.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>

namespace opv {

TGPImage *FindTextureImage(const QString &Mustername)
{
    TGPTexture *texture = GPTextures()->FindTexture(Mustername);
    // The pool's Empty texture counts as not found, so a caller gets nullptr and not the picture
    // of a placeholder.
    if (!texture || texture == GPTextures()->Empty())
        return nullptr;
    return texture->Image();
}

void LoadTextures(const QString &Path, const QStringList &Suffixe)
{
    GPTextures()->Load(Path, Suffixe);
}

TGPMusterBox::TGPMusterBox(QWidget *parent)
    : TOrvPanel(parent)
    , AskFileName(&TGPMusterBox::AskPictureFile)
    , FComboBox(new TMyComboBox(this))
    , FImgButton(new TImgButton(this))
{
    BevelOuter = bvNone;
    resize(241, 33);
    FComboBox->setObjectName(QStringLiteral("FComboBox"));
    FComboBox->SetStyle(csOwnerDrawVariable);
    // The list is sorted, so a new entry need not land at the end; use the index that AddObject
    // returns.
    FComboBox->SetSorted(true);
    FComboBox->SetItemHeight(19);
    FComboBox->setGeometry(4, 4, 154, 25);
    FComboBox->OnDrawItem = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState) {
        DrawTextureItem(index, rect);
    };
    FComboBox->OnChange = [this](QObject *) {
        Selected();
    };
    FImgButton->setObjectName(QStringLiteral("FImgButton"));
    FImgButton->setText(QStringLiteral("Hinzufügen ..."));
    FImgButton->setGeometry(162, 4, 75, 25);
    connect(FImgButton, &QPushButton::clicked, this, [this] { BtnClicked(); });
}

QStringList TGPMusterBox::PictureFilters()
{
    // The first entry must stay the union of the patterns below it, because AskPictureFile
    // preselects it. A new format needs its own line and its suffixes in the first one.
    return {
        QStringLiteral("Alle Dateien (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("JPEG Bilddateien (*.jpg *.jpeg)"),
        QStringLiteral("GIF Bilddateien (*.gif)"),
        QStringLiteral("TIFF Bilddateien (*.tif *.tiff)"),
    };
}

QString TGPMusterBox::AskPictureFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Musterdatei hinzufügen:"));
    // Has to come before the other settings: the label texts and the size grip below are meant for
    // Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(PictureFilters());
    dialog.selectNameFilter(PictureFilters().front());
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Hinzufügen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbrechen"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

void TGPMusterBox::Reload()
{
    TStrings strings;
    GPTextures()->FillItems(strings);
    // The old value is put back at the end instead of plain true, so a caller that had already
    // switched notification off keeps it off.
    const bool notify = FDoNotify;
    FDoNotify = false;
    FComboBox->Items().Assign(strings);
    if (FComboBox->count() > 0)
        FComboBox->setCurrentIndex(0);
    // With an empty pool the combo's own index is taken over, so Selected compares against what
    // the combo really shows.
    FItemIndex = FComboBox->currentIndex();
    FDoNotify = notify;
}

void TGPMusterBox::LoadAndAddBitmap(const QString &FileName)
{
    TGPTexture *texture = GPTextures()->AddItem(FileName);
    // A file that holds no picture would raise at every repaint of the list: refuse it now.
    bool isPicture = false;
    // Image and Brush are both asked for here because either may raise on a bad file; a raise and
    // a null result are treated alike.
    try {
        isPicture = texture->Image() != nullptr && texture->Brush() != nullptr;
    } catch (const std::exception &) {
        isPicture = false;
    }
    if (!isPicture) {
        // The texture leaves the pool before the raise, and the list has not been touched yet, so
        // a refused file leaves no entry behind.
        GPTextures()->Delete(texture);
        throw Exception(QStringLiteral("Die Datei \"%1\" enthält kein Bild und kann nicht als "
                                       "Muster dienen.")
                            .arg(QFileInfo(FileName).fileName()));
    }
    const int32_t index = FComboBox->Items().AddObject(texture->Name, texture);
    FComboBox->setCurrentIndex(index);
    FItemIndex = FComboBox->currentIndex();
    if (FDoNotify && OnChange)
        OnChange(this);
}

void TGPMusterBox::AddFile(const QString &FileName)
{
    // The cleaned path with its delimiter makes both sides of the comparison below end alike:
    // "a/b" and "a/b/" count as the same folder.
    const QString folder = IncludeTrailingPathDelimiter(QDir::cleanPath(Path));
    const QFileInfo source(FileName);
    QString target;
    bool copied = false;
    if (IncludeTrailingPathDelimiter(source.absolutePath()) == folder) {
        target = folder + source.fileName();
    } else {
        // Never over a file that is there already: a taken name gets a number.
        QString grund;
        CopyFileUnique(FileName, folder, target, &grund);
        if (target.isEmpty())
            throw Exception(QStringLiteral("Die Datei \"%1\" konnte nicht in den Musterordner "
                                           "kopiert werden.\nGrund: %2")
                                .arg(source.fileName(), grund));
        // Marks the file as our own copy. A file that already lay in the folder is used in place
        // and must survive a failed load, so only a copy is removed in the handler.
        copied = true;
    }
    try {
        LoadAndAddBitmap(target);
    } catch (...) {
        if (copied)
            QFile::remove(target);
        throw;
    }
}

void TGPMusterBox::BtnClicked()
{
    // Cancelling the dialog skips only the adding; OnBtnClick still fires afterwards. An exception
    // from AddFile leaves the method before OnBtnClick.
    if (AutoLoad && !Path.isEmpty() && AskFileName) {
        const QString fileName = AskFileName(this);
        if (!fileName.isEmpty())
            AddFile(fileName);
    }
    if (OnBtnClick)
        OnBtnClick(this);
}

void TGPMusterBox::Selected()
{
    const int32_t index = FComboBox->currentIndex();
    // Choosing the entry that is already current is no change, so OnChange stays quiet.
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    if (FDoNotify && OnChange)
        OnChange(this);
}

TGPTexture *TGPMusterBox::Texture() const
{
    // Without a selection the result is the pool's Empty texture, not nullptr.
    const int32_t index = FComboBox->currentIndex();
    if (index < 0)
        return GPTextures()->Empty();
    return static_cast<TGPTexture *>(FComboBox->Items().GetObject(index));
}

void TGPMusterBox::SetTexture(TGPTexture *value)
{
    // A texture that is not in the list leaves the selection as it was; SetText treats an unknown
    // name the same way.
    const int32_t index = FComboBox->Items().IndexOfObject(value);
    if (index < 0)
        return;
    FComboBox->setCurrentIndex(index);
    FItemIndex = index;
}

QString TGPMusterBox::Text() const
{
    const int32_t index = FComboBox->currentIndex();
    return index < 0 ? QString() : FComboBox->Items().Get(index);
}

void TGPMusterBox::SetText(const QString &value)
{
    const int32_t index = FComboBox->Items().IndexOf(value);
    if (index < 0)
        return;
    FComboBox->setCurrentIndex(index);
    FItemIndex = index;
}

int32_t TGPMusterBox::ItemIndex() const
{
    return FComboBox->currentIndex();
}

void TGPMusterBox::SetItemIndex(int32_t value)
{
    // Out-of-range values are ignored, -1 included, so this setter cannot clear the selection.
    if (value < 0 || value == FComboBox->currentIndex() || value >= FComboBox->count())
        return;
    FComboBox->setCurrentIndex(value);
    FItemIndex = value;
}

int32_t TGPMusterBox::BtnWidth() const
{
    return FImgButton->width();
}

void TGPMusterBox::SetBtnWidth(int32_t value)
{
    if (value == FImgButton->width())
        return;
    FImgButton->resize(value, FImgButton->height());
    // The null event asks for a new layout only; the base class handler is skipped because no real
    // resize took place.
    resizeEvent(nullptr);
}

void TGPMusterBox::resizeEvent(QResizeEvent *event)
{
    if (event)
        TOrvPanel::resizeEvent(event);
    const int32_t height = ScaleToScreen(34);
    const int32_t minWidth = ScaleToScreen(162);
    // Height is fixed and width has a lower limit. The corrected size brings its own resize event,
    // which does the layout, hence the return.
    if (this->height() != height || width() < minWidth) {
        resize(std::max(width(), minWidth), height);
        return;
    }
    const int32_t gap = ScaleToScreen(4);
    FImgButton->move(width() - FImgButton->width() - gap, FImgButton->y());
    // The 12 units are three gaps of 4: left of the combo, between the two controls and right of
    // the button. Unscaled, a width of 241 with a button of 75 gives a combo of 241 - 75 - 12 =
    // 154 and a button at 241 - 75 - 4 = 162.
    FComboBox->resize(std::max(0, width() - FImgButton->width() - ScaleToScreen(12)),
                      FComboBox->height());
}

void TGPMusterBox::DrawTextureItem(int32_t index, const QRect &rect)
{
    QPainter *painter = FComboBox->Canvas().Painter;
    if (!painter)
        return;
    // The background is filled before the index check, so a call without a valid entry still
    // leaves a clean row.
    painter->fillRect(rect, FComboBox->Canvas().Brush);
    if (index < 0 || index >= FComboBox->count())
        return;
    auto *texture = static_cast<TGPTexture *>(FComboBox->Items().GetObject(index));
    if (texture) {
        // A pool entry from the folder whose bytes hold no picture shows no sample.
        try {
            TMyGraphics graphics(painter, false, true);
            texture->Fill(
                &graphics,
                TGPRectF {float(rect.left()), float(rect.top()), 57.0f, float(rect.height())},
                false);
        } catch (const std::exception &) {
        }
    }
    // The sample is 57 wide and the name starts at 60, which leaves a gap of 3. A row of 154 has
    // 94 left for the name, and a longer name is cut with an ellipsis.
    const QRect nameRect(rect.left() + 60, rect.top(), std::max(0, rect.width() - 60),
                         rect.height());
    painter->setFont(FComboBox->Canvas().Font);
    painter->setPen(FComboBox->Canvas().FontColor);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(FComboBox->Items().Get(index),
                                                        Qt::ElideRight, nameRect.width()));
}

} // namespace opv
