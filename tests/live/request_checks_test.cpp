// The checks in front of every route: what a caller from outside may rely
// on is that nothing but a loopback client with the token, sending to this
// port from no foreign page, gets past them, and that each refusal says why.
#include "live/request_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/live/live_requests.h"

namespace horavia::live {
namespace {

using testing::kTestPort;
using testing::kTestToken;
using testing::Request;

std::optional<Status> RefusalStatus(const HttpRequest& request) {
  const std::optional<HttpResponse> refusal = Refusal(request, testing::TestServer());
  if (!refusal) return std::nullopt;
  return refusal->status;
}

TEST(TokenMatch, OnlyTheExactTokenMatches) {
  EXPECT_TRUE(TokensMatch(kTestToken, kTestToken));
  std::string oneOff(kTestToken);
  oneOff.back() = oneOff.back() == '0' ? '1' : '0';
  EXPECT_FALSE(TokensMatch(oneOff, kTestToken));
  EXPECT_FALSE(TokensMatch(std::string(kTestToken) + "0", kTestToken));  // longer
  EXPECT_FALSE(TokensMatch(std::string(kTestToken).substr(0, 31), kTestToken));  // a prefix
  EXPECT_FALSE(TokensMatch("", kTestToken));
  // An empty expected token never matches, not even an empty one.
  EXPECT_FALSE(TokensMatch("", ""));
}

TEST(TokenCheck, TakesTheTokenFromTheHeaderOrElseTheQuery) {
  HttpRequest header = Request("GET", "/api/v1/state");
  EXPECT_EQ(RefusalStatus(header), std::nullopt);

  HttpRequest query = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::Query});
  EXPECT_EQ(RefusalStatus(query), std::nullopt);

  HttpRequest lowerCaseScheme = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None});
  lowerCaseScheme.headers.push_back({"authorization", "bearer " + std::string(kTestToken)});
  EXPECT_EQ(RefusalStatus(lowerCaseScheme), std::nullopt);
}

TEST(TokenCheck, RefusesAMissingOrWrongTokenWith401) {
  const std::optional<HttpResponse> none =
      Refusal(Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None}), testing::TestServer());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->status, Status::Unauthorized);
  EXPECT_NE(none->body.find("no token"), std::string::npos) << none->body;
  EXPECT_EQ(FindHeader(none->headers, "WWW-Authenticate").value, "Bearer");

  HttpRequest wrongHeader = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None});
  wrongHeader.headers.push_back({"Authorization", "Bearer 00000000000000000000000000000000"});
  EXPECT_EQ(RefusalStatus(wrongHeader), Status::Unauthorized);

  HttpRequest wrongQuery = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None});
  wrongQuery.query = "token=00000000000000000000000000000000";
  EXPECT_EQ(RefusalStatus(wrongQuery), Status::Unauthorized);

  HttpRequest basic = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None});
  basic.headers.push_back({"Authorization", "Basic " + std::string(kTestToken)});
  EXPECT_EQ(RefusalStatus(basic), Status::Unauthorized);

  // A wrong header is not rescued by a right query.
  wrongHeader.query = "token=" + std::string(kTestToken);
  EXPECT_EQ(RefusalStatus(wrongHeader), Status::Unauthorized);
}

TEST(HostCheck, AcceptsLoopbackNamesWithThisPortOnly) {
  for (const char* host : {"127.0.0.1:39801", "localhost:39801", "LOCALHOST:39801", "[::1]:39801"}) {
    HttpRequest request = Request("GET", "/api/v1/state", "", {.host = host});
    EXPECT_EQ(RefusalStatus(request), std::nullopt) << host;
  }
  // DNS rebinding: a page on a name that resolves to 127.0.0.1 sends its
  // own name; other ports and addresses are other servers.
  for (const char* host : {"evil.example:39801", "127.0.0.1", "127.0.0.1:80", "127.0.0.2:39801", "localhost.:39801",
                           "[::1]", "0.0.0.0:39801", ""}) {
    HttpRequest request = Request("GET", "/api/v1/state", "", {.host = host});
    EXPECT_EQ(RefusalStatus(request), Status::MisdirectedRequest) << host;
  }
  HttpRequest noHost = Request("GET", "/api/v1/state", "", {.host = nullptr});
  EXPECT_EQ(RefusalStatus(noHost), Status::MisdirectedRequest);
}

TEST(OriginCheck, RefusesPagesFromElsewhereWith403) {
  for (const char* origin : {"http://127.0.0.1:39801", "http://localhost:39801", "http://[::1]:39801"}) {
    HttpRequest request = Request("GET", "/api/v1/state");
    request.headers.push_back({"Origin", origin});
    EXPECT_EQ(RefusalStatus(request), std::nullopt) << origin;
  }
  for (const char* origin : {"https://evil.example", "http://127.0.0.1:8080", "null", "http://127.0.0.1:39801/",
                             "https://127.0.0.1:39801", "file://"}) {
    HttpRequest request = Request("GET", "/api/v1/state");
    request.headers.push_back({"Origin", origin});
    EXPECT_EQ(RefusalStatus(request), Status::Forbidden) << origin;
  }
}

TEST(Checks, RepeatedSecurityHeadersAreRefused) {
  for (const char* name : {"Host", "Origin", "Authorization"}) {
    HttpRequest request = Request("GET", "/api/v1/state");
    request.headers.push_back({name, "x"});
    request.headers.push_back({name, "y"});
    EXPECT_EQ(RefusalStatus(request), Status::BadRequest) << name;
  }
}

TEST(SizeCheck, HeadAndBodyOfExactlyTheLimitPassAndOneByteMoreIs413) {
  HttpRequest request = Request("POST", "/api/v1/spin", std::string(16 * 1024, ' '));
  EXPECT_EQ(RefusalStatus(request), std::nullopt);
  request.body += ' ';
  EXPECT_EQ(RefusalStatus(request), Status::PayloadTooLarge);

  HttpRequest head = Request("GET", "/api/v1/state");
  head.headers.push_back({"X-Fill", ""});
  head.headers.back().value.assign(16 * 1024 - HeadSize(head), 'x');
  EXPECT_EQ(HeadSize(head), 16u * 1024);
  EXPECT_EQ(RefusalStatus(head), std::nullopt);
  head.headers.back().value += 'x';
  EXPECT_EQ(RefusalStatus(head), Status::PayloadTooLarge);
}

TEST(SizeCheck, HeadSizeCountsTheBytesOnTheWire) {
  HttpRequest request;
  request.method = "GET";
  request.path = "/a";
  request.query = "b=1";
  request.headers = {{"Host", "x"}};
  // "GET /a?b=1 HTTP/1.1\r\n" "Host: x\r\n" "\r\n"
  EXPECT_EQ(HeadSize(request), 21u + 9u + 2u);
}

TEST(Checks, ASizeRefusalComesBeforeEverythingAndTheTokenLast) {
  // Oversized and without a token: 413, so a client learns what to mend
  // first; a foreign page with no token learns only 403.
  HttpRequest big = Request("POST", "/api/v1/spin", std::string(20000, ' '), {.token = testing::TokenIn::None});
  EXPECT_EQ(RefusalStatus(big), Status::PayloadTooLarge);
  HttpRequest foreign = Request("GET", "/api/v1/state", "", {.token = testing::TokenIn::None});
  foreign.headers.push_back({"Origin", "https://evil.example"});
  EXPECT_EQ(RefusalStatus(foreign), Status::Forbidden);
  HttpRequest rebound = Request("GET", "/api/v1/state", "", {.host = "evil.example:39801"});
  rebound.headers.push_back({"Origin", "https://evil.example"});
  EXPECT_EQ(RefusalStatus(rebound), Status::MisdirectedRequest);
}

}  // namespace
}  // namespace horavia::live
