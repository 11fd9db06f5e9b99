// The interface over real loopback HTTP, as curl, a Stream Deck plug-in or a
// browser meets it: every route and every status code, each refusal for the
// reason it names, and the size limits enforced whether or not the HTTP
// library finished reading the request.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/live/live_fixture.h"

namespace horavia::live {
namespace {

using testing::Answer;
using testing::LiveFixture;

QJsonObject JsonOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

using HttpRoutes = LiveFixture;

TEST_F(HttpRoutes, EveryRouteAnswersWithItsStatusAndShape) {
  Answer state = Http("GET", "/api/v1/state");
  EXPECT_EQ(state.status, 200);
  EXPECT_EQ(state.header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(JsonOf(state.body)["skin"], "蓝色");

  Answer spin = Http("POST", "/api/v1/spin", R"({"source":"streamdeck"})");
  EXPECT_EQ(spin.status, 202);
  EXPECT_EQ(JsonOf(spin.body), (QJsonObject{{"spin", 1}, {"position", 0}}));

  EXPECT_EQ(JsonOf(Http("POST", "/api/v1/mode", R"({"mode":"wheel"})").body)["mode"], "wheel");
  EXPECT_EQ(Http("POST", "/api/v1/reset").status, 200);
  EXPECT_EQ(JsonOf(Http("POST", "/api/v1/chime", R"({"on":true})").body)["chime"], true);
  EXPECT_EQ(JsonOf(Http("POST", "/api/v1/skin", R"({"name":"喜庆"})").body)["skin"], "喜庆");
  EXPECT_EQ(JsonOf(Http("GET", "/api/v1/skins").body)["skins"], (QJsonArray{"蓝色", "喜庆"}));
  port.records = {{"2024-05-01T20:00:05+08:00", "喜庆", 2, "二等奖", 40.0, "api"}};
  EXPECT_EQ(JsonOf(Http("GET", "/api/v1/history?limit=5").body)["spins"].toArray().size(), 1);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"spin:streamdeck", "mode:wheel", "reset", "chime:on", "skin:喜庆"}));
}

TEST_F(HttpRoutes, FramePngIsTheFakeFrameWithItsAlpha) {
  const Answer answer = Http("GET", "/api/v1/frame.png");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("Content-Type"), "image/png");
  const QImage image = QImage::fromData(answer.body, "PNG").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(2, 2));
  for (int i = 0; i < 4; ++i) {
    const QRgb pixel = image.pixel(i % 2, i / 2);
    const std::uint32_t want = port.picture.pixels[i];
    EXPECT_EQ(qAlpha(pixel), static_cast<int>(want >> 24)) << i;
    // A fully transparent pixel has no colour to keep.
    if ((want >> 24) != 0) {
      EXPECT_EQ(pixel, want) << i;
    }
  }
}

TEST_F(HttpRoutes, OverlayPageCarriesItsPolicy) {
  const Answer answer = Http("GET", "/overlay", {}, {}, false);
  EXPECT_EQ(answer.status, 401);  // the token goes in the query for a browser source
  const Answer page = Http("GET", "/overlay?token=" + token, {}, {}, false);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_TRUE(page.header("Content-Security-Policy").contains("connect-src 'self'"));
  EXPECT_TRUE(page.body.contains("<canvas"));
}

TEST_F(HttpRoutes, TokenMissingOrWrongIs401InHeaderAndQuery) {
  EXPECT_EQ(Http("GET", "/api/v1/state", {}, {}, false).status, 401);
  EXPECT_EQ(Http("GET", "/api/v1/state", {}, {{"Authorization", "Bearer ffffffffffffffffffffffffffffffff"}}, false).status,
            401);
  EXPECT_EQ(Http("GET", "/api/v1/state?token=ffffffffffffffffffffffffffffffff", {}, {}, false).status, 401);
  EXPECT_EQ(Http("GET", "/api/v1/state?token=" + token, {}, {}, false).status, 200);
  EXPECT_EQ(Http("POST", "/api/v1/spin", {}, {}, false).status, 401);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(HttpRoutes, BadHostIs421AndForeignOriginIs403) {
  const Answer rebound = Http("GET", "/api/v1/state", {}, {{"Host", "evil.example:" + QByteArray::number(server.port())}});
  EXPECT_EQ(rebound.status, 421);
  EXPECT_EQ(Http("POST", "/api/v1/spin", {}, {{"Origin", "https://evil.example"}}).status, 403);
  const QByteArray own = "http://127.0.0.1:" + QByteArray::number(server.port());
  EXPECT_EQ(Http("POST", "/api/v1/spin", {}, {{"Origin", own}}).status, 202);
  EXPECT_EQ(port.calls.size(), 1u);
}

TEST_F(HttpRoutes, BadJsonIs400AndUnknownPathsAndMethods404And405) {
  const Answer bad = Http("POST", "/api/v1/mode", "{\"mode\":");
  EXPECT_EQ(bad.status, 400);
  EXPECT_TRUE(JsonOf(bad.body)["error"].toString().startsWith("the body is not JSON"));
  EXPECT_EQ(Http("POST", "/api/v1/mode", R"({"mode":"disco"})").status, 400);
  EXPECT_EQ(Http("GET", "/api/v2/state").status, 404);
  const Answer wrong = Http("PUT", "/api/v1/state");
  EXPECT_EQ(wrong.status, 405);
  EXPECT_EQ(wrong.header("Allow"), "GET");
  EXPECT_EQ(Http("GET", "/api/v1/events").status, 426);
}

TEST_F(HttpRoutes, AFullQueueIs429) {
  port.queueCapacity = 1;
  EXPECT_EQ(Http("POST", "/api/v1/spin").status, 202);
  EXPECT_EQ(Http("POST", "/api/v1/spin").status, 202);
  const Answer full = Http("POST", "/api/v1/spin");
  EXPECT_EQ(full.status, 429);
  EXPECT_EQ(JsonOf(full.body)["error"], "the spin queue is full");
}

using HttpLimits = LiveFixture;

TEST_F(HttpLimits, ABodyOfTheLimitPassesAndOneByteMoreIs413) {
  const QByteArray atLimit = "{\"source\":\"x\"}" + QByteArray(16 * 1024 - 14, ' ');
  ASSERT_EQ(atLimit.size(), 16 * 1024);
  EXPECT_EQ(Http("POST", "/api/v1/spin", atLimit).status, 202);
  const Answer over = Http("POST", "/api/v1/spin", atLimit + " ");
  EXPECT_EQ(over.status, 413);
  EXPECT_TRUE(JsonOf(over.body)["error"].toString().contains("body"));
  EXPECT_EQ(port.calls.size(), 1u);
}

TEST_F(HttpLimits, AHeadOverTheLimitIs413) {
  const Answer over = Http("GET", "/api/v1/state", {}, {{"X-Fill", QByteArray(16 * 1024, 'x')}});
  EXPECT_EQ(over.status, 413);
  EXPECT_TRUE(JsonOf(over.body)["error"].toString().contains("head"));
}

TEST_F(HttpLimits, AHeadThatNeverEndsIsAnswered413AndClosed) {
  // Past what the library may hold, with no end of head in sight: the
  // connection is answered and closed without a complete request.
  QByteArray head = Head("GET", "/api/v1/state", "X-Fill: ");
  head.chop(2);
  head += QByteArray(40 * 1024, 'x');
  const QByteArray answer = Raw(head);
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 ")) << answer.left(200).toStdString();
  EXPECT_TRUE(answer.contains("Connection: close"));
  // The server goes on serving.
  EXPECT_EQ(Http("GET", "/api/v1/state").status, 200);
}

TEST_F(HttpLimits, AHugeBodyIsRefusedAndNeverReachesTheApplication) {
  // The body announced and sent whole at once; the server may close before
  // the client has written it all, so the client sees 413 or a reset.
  const QByteArray body(1024 * 1024, 'x');
  const QByteArray answer = Raw(Head("POST", "/api/v1/spin", "", body.size()) + body);
  EXPECT_TRUE(answer.isEmpty() || answer.startsWith("HTTP/1.1 413 ")) << answer.left(200).toStdString();
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(Http("GET", "/api/v1/state").status, 200);
}

TEST_F(HttpLimits, TheThirtyThirdConnectionIsClosedAndRoomReturnsWhenOneCloses) {
  std::vector<std::unique_ptr<QTcpSocket>> open;
  for (int i = 0; i < 32; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, server.port());
    open.push_back(std::move(socket));
  }
  ASSERT_TRUE(testing::WaitUntil([&] { return server.openConnections() == 32; }));

  QTcpSocket extra;
  extra.connectToHost(QHostAddress::LocalHost, server.port());
  ASSERT_TRUE(testing::WaitUntil([&] { return extra.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(server.openConnections(), 32);
  // A request through a new connection fails too.
  EXPECT_EQ(Http("GET", "/api/v1/state").status, 0);

  open.pop_back();
  ASSERT_TRUE(testing::WaitUntil([&] { return server.openConnections() == 31; }));
  EXPECT_EQ(Http("GET", "/api/v1/state").status, 200);
}

TEST_F(HttpLimits, AConnectionSilentFor30SecondsIsClosed) {
  QTcpSocket quiet, talking;
  for (QTcpSocket* socket : {&quiet, &talking}) socket->connectToHost(QHostAddress::LocalHost, server.port());
  ASSERT_TRUE(testing::WaitUntil([&] { return server.openConnections() == 2; }));

  // 20 s later the talking one makes a request (its answer shows the server
  // heard it); the quiet one says nothing.
  ticks.advance(20000);
  talking.write(Head("GET", "/api/v1/state"));
  ASSERT_TRUE(testing::WaitUntil([&] { return talking.bytesAvailable() > 0; }));

  // The closing happens as the clock reaches the tick; the client learns of
  // it over the wire.
  ticks.advance(9999);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(server.openConnections(), 2);
  ticks.advance(1);
  ASSERT_TRUE(testing::WaitUntil([&] { return quiet.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(server.openConnections(), 1);
  EXPECT_EQ(talking.state(), QAbstractSocket::ConnectedState);
  ticks.advance(20000);
  ASSERT_TRUE(testing::WaitUntil([&] { return talking.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace horavia::live
