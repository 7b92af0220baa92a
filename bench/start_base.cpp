// The least a user could do without the program: a bare Qt Widgets program that
// shows one empty window and waits in its event loop. The base of bench_start.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Trophycheck");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
