// One side of bench/drawing: a timer every 16 ms that clears a 480 x 360
// picture and draws 1,000 shapes on it, for a number of seconds, shown in a
// window. "ostrel" runs it as a learner's BASIC program on the learner's form;
// "qt" is a plain Qt program drawing the same shapes with QPainter. Prints
// one line: frames a second, missed ticks, processor milliseconds a frame, and
// the longest wait of the main thread's event loop (how responsive the
// windows stay).
// Usage: ostrel_drawing_bench ostrel|qt SECONDS

#include "basic/Compiler.h"
#include "platform/vcl/Application.h"
#include "tryit/ProgramForm.h"
#include "tryit/ProgramRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int Width = 480;
constexpr int Height = 360;
constexpr int Shapes = 1000;
constexpr int IntervalMs = 16;

const char* const Program = R"(Dim frame As Long
Sub Form_Load()
  ScaleMode = vbPixels
  Timer1.Interval = 16
End Sub
Sub Timer1_Timer()
  Dim i As Long, x As Long, y As Long, c As Long
  frame = frame + 1
  Cls
  For i = 1 To 1000
    x = (i * 37 + frame * 3) Mod 480
    y = (i * 53) Mod 360
    c = QBColor(i Mod 16)
    If i Mod 3 = 0 Then
      Line (x, y)-(x + 8, y + 8), c, BF
    ElseIf i Mod 3 = 1 Then
      Circle (x, y), 6, c
    Else
      Line (x, y)-(x + 12, y + 4), c
    End If
  Next
End Sub
)";

// The sixteen colours of QBColor, as Qt's RGB.
const std::array<QRgb, 16> Colors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The same frame as the BASIC program, drawn the plain way.
void DrawFrame(QImage& image, int frame) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0xF0, 0xF0, 0xF0));
    for (int i = 1; i <= Shapes; ++i) {
        const int x = (i * 37 + frame * 3) % Width;
        const int y = (i * 53) % Height;
        const QColor c = QColor::fromRgb(Colors[std::size_t(i % 16)]);
        if (i % 3 == 0) {
            painter.fillRect(QRect(QPoint(x, y), QPoint(x + 8, y + 8)), c);
            painter.setPen(c);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(x, y, 8, 8));
        } else if (i % 3 == 1) {
            painter.setPen(c);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(x, y), 6, 6);
        } else {
            painter.setPen(c);
            painter.drawLine(x, y, x + 12, y + 4);
        }
    }
}

class PlainWindow : public QWidget {
  public:
    PlainWindow() : image_(Width, Height, QImage::Format_RGB32) {
        setFixedSize(Width, Height);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(IntervalMs);
        clock_.start();
    }
    int frames = 0;
    int missed = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

  private:
    void Tick() {
        // A tick later than the next one was due stands for the ones it
        // missed.
        const qint64 due = qint64(frames + missed + 1) * IntervalMs;
        const qint64 late = clock_.elapsed() - due;
        if (late >= IntervalMs)
            missed += int(late / IntervalMs);
        ++frames;
        DrawFrame(image_, frames);
        update();
    }

    QImage image_;
    QTimer timer_;
    QElapsedTimer clock_;
};

double ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The longest the main thread's event loop took to come back to a 5 ms timer.
class Responsiveness : public QObject {
  public:
    Responsiveness() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            worst_ = std::max(worst_, clock_.restart() - 5);
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(5);
        clock_.start();
    }
    qint64 Worst() const { return worst_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 worst_ = 0;
};

void Report(const char* name, double seconds, int frames, int missed, double processor, qint64 worstWait) {
    std::printf("%-8s %8.1f %8d %10.2f %10lld\n", name, frames / seconds, missed,
                frames ? processor / frames : 0.0, static_cast<long long>(worstWait));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "ostrel") != 0 && std::strcmp(argv[1], "qt") != 0)) {
        std::fprintf(stderr, "usage: ostrel_drawing_bench ostrel|qt SECONDS\n");
        return 64;
    }
    const bool ostrel = std::strcmp(argv[1], "ostrel") == 0;
    const int seconds = std::max(1, std::atoi(argv[2]));
    int noArguments = 1;
    QApplication qtApplication(noArguments, argv);
    TApplication application;
    Responsiveness responsiveness;

    std::unique_ptr<PlainWindow> plain;
    std::unique_ptr<TProgramForm> form;
    std::unique_ptr<ProgramRunner> runner;
    const double start = ProcessorMilliseconds();
    if (ostrel) {
        const basic::CompileResult compiled = basic::Compile(Program);
        if (!compiled.program) {
            std::fprintf(stderr, "the benchmark's program does not compile\n");
            return 1;
        }
        form = std::make_unique<TProgramForm>(nullptr);
        form->Show();
        runner = std::make_unique<ProgramRunner>(compiled.program, *form, ProgramRunner::Sinks{[](const std::string&) {},
                                                                                              [](const basic::Outcome&) {},
                                                                                              [](const PausedProgram&) {}},
                                                 ProgramRunner::Mode::Run, std::set<int>{});
    } else {
        plain = std::make_unique<PlainWindow>();
        plain->show();
    }
    QTimer::singleShot(seconds * 1000, &qtApplication, &QApplication::quit);
    qtApplication.exec();
    const double processor = ProcessorMilliseconds() - start;
    if (ostrel) {
        Report("Ostrel", seconds, runner->TicksRun(), runner->TicksMissed(), processor, responsiveness.Worst());
        runner.reset();
    } else {
        Report("Qt", seconds, plain->frames, plain->missed, processor, responsiveness.Worst());
    }
    return 0;
}
