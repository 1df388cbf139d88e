// Draws Kestrolane's pictures: the splash picture, the maker's logo, the TDH axis titles for the
// screen chart and for printed and exported charts, and the program's icon as a picture. Plain
// and clean: flat colours, one font family (Liberation Sans, Debian's fonts-liberation2).
// Usage: make_resources <resources folder> <icons folder>.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

const QColor kNavy(0x1F, 0x3A, 0x5F);
const QColor kWater(0x2E, 0x86, 0xC1);
const QColor kPale(0xEA, 0xF2, 0xF8);
const char* const kFamily = "Liberation Sans";

QFont font(int pixelSize, bool bold) {
    QFont f(QString::fromLatin1(kFamily));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

bool save(const QImage& image, const QString& path, const char* format) {
    // JPEG at high quality: the splash and the logo are flat drawings, artefacts would show.
    const bool ok = image.save(path, format, format[0] == 'J' ? 95 : -1);
    QTextStream(stderr) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

// A pump on the left feeding a line to a row of laterals with orifice jets: the program's
// subject in a few strokes. Kept below y 280 free of drawing where the version texts sit
// (96..420 x 202..270).
QImage splash() {
    QImage image(639, 477, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 477);
    sky.setColorAt(0, Qt::white);
    sky.setColorAt(1, kPale);
    p.fillRect(image.rect(), sky);

    // Title band.
    p.fillRect(QRect(0, 0, 639, 120), kNavy);
    p.setPen(Qt::white);
    p.setFont(font(52, true));
    p.drawText(QRect(96, 18, 520, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kestrolane"));
    p.setFont(font(17, false));
    p.drawText(QRect(98, 78, 520, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pump selection for pressurized distribution"));

    // Ground and pump tank.
    const int ground = 372;
    p.fillRect(QRect(0, ground, 639, 477 - ground), QColor(0xD9, 0xCF, 0xB8));
    p.setPen(QPen(kNavy, 3));
    p.setBrush(QColor(0xF4, 0xF6, 0xF8));
    p.drawRect(QRect(40, 300, 90, 130));
    p.fillRect(QRect(42, 370, 87, 58), QColor(0xA9, 0xCC, 0xE3));
    // Pump at the bottom of the tank.
    p.setBrush(kWater);
    p.drawRoundedRect(QRect(70, 395, 30, 30), 5, 5);
    // Transport line up and across to the manifold, then the laterals.
    QPainterPath line;
    line.moveTo(85, 395);
    line.lineTo(85, 290);
    line.lineTo(330, 290);
    line.lineTo(330, 400);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.drawLine(330, 400, 590, 400);
    p.drawLine(330, 440, 590, 440);
    p.drawLine(330, 400, 330, 440);
    // Orifice jets along the laterals.
    p.setPen(QPen(kWater, 2, Qt::SolidLine, Qt::RoundCap));
    for (int x = 360; x <= 580; x += 30)
        for (int y : {400, 440}) {
            p.drawLine(x, y - 4, x - 5, y - 14);
            p.drawLine(x, y - 4, x, y - 16);
            p.drawLine(x, y - 4, x + 5, y - 14);
        }
    // A pump curve meeting a system curve, top right.
    const QRect chart(450, 140, 150, 110);
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xB5), 1));
    p.drawLine(chart.bottomLeft(), chart.bottomRight());
    p.drawLine(chart.bottomLeft(), chart.topLeft());
    QPainterPath pump;
    pump.moveTo(chart.left(), chart.top() + 10);
    pump.quadTo(chart.left() + 90, chart.top() + 5, chart.right(), chart.bottom() - 5);
    QPainterPath system;
    system.moveTo(chart.left(), chart.bottom() - 40);
    system.quadTo(chart.left() + 90, chart.bottom() - 45, chart.right() - 10, chart.top() + 15);
    p.setPen(QPen(QColor(0x00, 0x0D, 0xFF), 2));
    p.drawPath(pump);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(system);

    p.setPen(kNavy);
    p.setFont(font(12, false));
    p.drawText(QRect(0, 452, 629, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Vemrix"));
    return image;
}

// The maker's mark: a drop inside a ring, and the name below.
QImage logo() {
    QImage image(153, 154, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(76.5, 58), 44, 44);
    QPainterPath drop;
    drop.moveTo(76.5, 26);
    drop.cubicTo(62, 48, 56, 60, 56, 70);
    drop.arcTo(QRectF(56, 50, 41, 41), 180, 180);
    drop.cubicTo(97, 60, 91, 48, 76.5, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawPath(drop);
    p.setPen(kNavy);
    p.setFont(font(26, true));
    p.drawText(QRect(0, 108, 153, 38), Qt::AlignCenter, QStringLiteral("Vemrix"));
    return image;
}

// The program's icon as a picture, for the window and task bar: packaging/icons/kestrolane.svg
// (the launcher's icon) drawn at the given size, shape for shape, on a transparent ground.
QImage programIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0); // the drawing's own 64 x 64 units
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x5F, 0x8B));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xCF, 0xE3, 0xF1), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawLine(QPointF(13, 51), QPointF(53, 51));
    p.drawLine(QPointF(13, 51), QPointF(13, 12));
    QPainterPath pump(QPointF(13, 19));
    pump.cubicTo(30, 20, 42, 28, 51, 46);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(pump);
    QPainterPath system(QPointF(13, 45));
    system.cubicTo(28, 44, 40, 37, 51, 18);
    p.setPen(QPen(QColor(0xF2, 0xB1, 0x34), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(system);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xF2, 0xB1, 0x34));
    p.drawEllipse(QPointF(36.5, 33), 4.5, 4.5);
    return image;
}

// An upright axis title read from bottom to top, on white.
QImage axisTitle(int width, int height, int pixelSize, const QString& text) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(0, height);
    p.rotate(-90);
    p.setPen(Qt::black);
    p.setFont(font(pixelSize, true));
    p.drawText(QRect(0, 0, height, width), Qt::AlignCenter, text);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: make_resources <resources folder> <icons folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) return 1;
    const QString feet = QStringLiteral("Total Dynamic Head (feet)");
    const QString metres = QStringLiteral("Total Dynamic Head (m)");
    bool ok = save(splash(), out.filePath("KLSplash_2018.jpg"), "JPG");
    ok = save(logo(), out.filePath("VemrixLogo_01.jpg"), "JPG") && ok;
    // Screen chart: 21 x 210, the size of the canvas it backs.
    ok = save(axisTitle(21, 210, 12, feet), out.filePath("TDH_Mac_Feet.png"), "PNG") && ok;
    ok = save(axisTitle(21, 210, 12, metres), out.filePath("TDH_Mac_Meters.png"), "PNG") && ok;
    // Print and export: drawn larger, then stretched into the report's narrow upright area.
    ok = save(axisTitle(84, 840, 48, feet), out.filePath("Print_TDH_Feet.png"), "PNG") && ok;
    ok = save(axisTitle(84, 840, 48, metres), out.filePath("Print_TDH_Meters.png"), "PNG") && ok;
    // The program's icon beside the drawing it is made from; the program carries it within. At the
    // drawing's own 64 x 64: a window icon is asked for at 16 to 64 pixels (the launcher shows the
    // drawing itself), and every start decodes it.
    ok = save(programIcon(64), QDir(QString::fromLocal8Bit(argv[2])).filePath("kestrolane.png"), "PNG") && ok;
    return ok ? 0 : 1;
}
