/*
 * Carries one leaderboard question at a time: Ask opens a query, Update polls it until it is
 * settled, then passes both boards to onBoards or logs why there are none.
 */
#include "online_play/online_leaderboard.h"

#include "platform/core/log.h"

namespace wl {
namespace {

OnlineLeaderboard::Board BoardOf(const protocol::ScoreBoard& board) {
  OnlineLeaderboard::Board out;
  for (const protocol::ScoreRow& row : board.rows) out.rows.push_back({row.name, row.points});
  out.ownRank = board.ownRank;
  out.ranked = board.ranked;
  return out;
}

}  // namespace

void OnlineLeaderboard::Ask(const std::string& url, const std::string& name) {
  protocol::LobbyAsk ask;
  ask.wantsScores = true;
  ask.name = name;
  query_ = std::make_unique<LobbyQuery>(connect(url), ask);
}

void OnlineLeaderboard::Update() {
  if (!query_) return;
  query_->Poll();
  if (query_->phase() == LobbyQuery::Phase::Asking) return;
  // Taken out of query_ before the outcome is handled, so asking() is already false inside
  // onBoards and a new Ask from there is kept; the local keeps the answer alive meanwhile.
  const std::unique_ptr<LobbyQuery> done = std::move(query_);
  if (done->phase() == LobbyQuery::Phase::Failed) {
    Log::Info("Online leaderboard: " + done->failure());
    return;
  }
  const protocol::LobbyAnswer& answer = done->answer();
  if (!answer.hasScores) {
    Log::Info("Online leaderboard: the server could not read the leaderboard now");
    return;
  }
  if (onBoards) onBoards(BoardOf(answer.allTime), BoardOf(answer.today));
}

}  // namespace wl
