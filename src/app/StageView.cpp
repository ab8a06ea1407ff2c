/*
 * Works out where the stage lies on a surface and paints it there, white paper first and the nodes
 * over it. The partial paint leaves the paper out when a node covers the region, and the snapshot
 * is a full paint through an identity transform.
 */
#include "app/StageView.h"

#include "display/Renderer.h"
#include "display/RepaintTracker.h"
#include "display/Stage.h"

#include <QPainter>
#include <algorithm>

namespace ink {

QTransform StageView::fit(const Stage& stage, const QSizeF& surface)
{
    // The smaller ratio keeps both sides within the surface: an 800 x 600 stage on a 1000 x 600
    // surface gets scale 1, dx 100 and dy 0. The stage's sides are divisors, so they must not be
    // zero.
    const double scale
        = std::min(surface.width() / stage.stageWidth(), surface.height() / stage.stageHeight());
    const double dx = (surface.width() - stage.stageWidth() * scale) / 2;
    const double dy = (surface.height() - stage.stageHeight() * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

void StageView::paintPaper(QPainter& painter, const Stage& stage, const QTransform& toSurface)
{
    painter.save();
    painter.setTransform(toSurface);
    painter.fillRect(QRectF(0, 0, stage.stageWidth(), stage.stageHeight()), Qt::white);
    painter.restore();
}

void StageView::paint(QPainter& painter, const Stage& stage, const QTransform& toSurface)
{
    paintPaper(painter, stage, toSurface);
    Renderer::render(painter, stage, toSurface);
}

void StageView::paint(
    QPainter& painter, const Stage& stage, const QTransform& toSurface, const QRegion& region)
{
    painter.save();
    // Intersecting keeps a clip that the painter already has; the restore below brings that clip
    // back.
    painter.setClipRegion(region, Qt::IntersectClip);
    const Node* cover = RepaintTracker::coverOf(painter, stage, region);
    if (!cover)
        paintPaper(painter, stage, toSurface);
    RepaintTracker::paintClipped(painter, stage, toSurface, region, cover);
    painter.restore();
}

QImage StageView::snapshot(const Stage& stage)
{
    // A new QImage has uninitialised pixels, so the paper must be painted before anything blends
    // with them.
    QImage image(qRound(stage.stageWidth()), qRound(stage.stageHeight()), QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, stage, QTransform());
    return image;
}

} // namespace ink
