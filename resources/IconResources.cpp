#include "IconResources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

const std::vector<int>& IconResourceIds()
{
    static const std::vector<int> ids{109, 116, 117, 118};
    return ids;
}

QString IconResourcePath(int id)
{
    const std::vector<int>& ids = IconResourceIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        return QString();
    return QStringLiteral(":/icons/%1.svg").arg(id);
}

QImage LoadIconImage(int id, int size)
{
    const QString path = IconResourcePath(id);
    if (path.isEmpty() || size <= 0)
        return QImage();
    // The renderer is used directly rather than through the SVG image
    // plugin, so that the icons do not depend on which plugins are deployed.
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

QIcon LoadIconResource(int id)
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QImage image = LoadIconImage(id, size);
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
