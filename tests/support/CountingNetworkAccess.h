#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

namespace ink {

// A network access manager that remembers every address it was asked to open, to show that a
// refused address was never contacted.
class CountingNetworkAccess : public QNetworkAccessManager {
public:
    QList<QUrl> opened;

protected:
    QNetworkReply* createRequest(
        Operation operation, const QNetworkRequest& request, QIODevice* body) override
    {
        opened.append(request.url());
        return QNetworkAccessManager::createRequest(operation, request, body);
    }
};

} // namespace ink
