#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace qqam::testing {

// Takes the place of the desktop's browser for web addresses while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};

} // namespace qqam::testing
