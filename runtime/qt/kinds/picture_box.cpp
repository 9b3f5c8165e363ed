#include "runtime/qt/colours.h"
#include "runtime/qt/kinds/builders.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace qqam {
namespace {

// Shows its picture scaled to fill the whole box, with no frame. The picture
// is decoded and scaled once, not at every paint.
class PictureBox : public QWidget, public LiveControl {
public:
    PictureBox(const PictureBoxFields& fields, QWidget& parent)
        : QWidget(&parent),
          picture_(QImage::fromData(QByteArrayView(fields.picture.data(), qsizetype(fields.picture.size())))),
          background_(toQColor(fields.background))
    {
    }

    QWidget* widget() override { return this; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        scaled_ = picture_.isNull() ? QImage()
                                    : picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (background_)
            painter.fillRect(rect(), *background_);
        painter.drawImage(0, 0, scaled_);
    }

private:
    QImage picture_;
    QImage scaled_;
    std::optional<QColor> background_;
};

} // namespace

LiveControl* buildPictureBox(const ControlDescription& description, QWidget& parent, RaiseEvent)
{
    return new PictureBox(ownFields<PictureBoxFields>(description), parent);
}

} // namespace qqam
