#include "hue_search.h"

#include "hue_compare.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>

namespace {

bool Walked(const THueQuery &query)
{
    return query.Kind == THueQuery::TKind::Name || query.Kind == THueQuery::TKind::Colour;
}

// The next (or previous) of hues, in number order, from marked, round the
// ends; with nothing marked, the first (or the last).
int HueInNumberOrder(const std::vector<int> &hues, std::optional<int> marked, TFindDirection direction)
{
    if (direction == TFindDirection::Forward) {
        const auto next = marked ? std::upper_bound(hues.begin(), hues.end(), *marked) : hues.begin();
        return next == hues.end() ? hues.front() : *next;
    }
    const auto next = marked ? std::lower_bound(hues.begin(), hues.end(), *marked) : hues.end();
    return next == hues.begin() ? hues.back() : *(next - 1);
}

// The next (or previous) hue of a ranking from marked; with nothing marked,
// or a marked hue the table no longer holds, the first place (or the last).
int HueInRanking(const TRankedHues &order, std::optional<int> marked, TFindDirection direction)
{
    const bool forward = direction == TFindDirection::Forward;
    if (marked && *marked >= 0 && *marked < order.Count())
        return order.HueFrom(*marked, forward ? 1 : -1);
    return order.HueAt(forward ? 0 : order.Count() - 1);
}

} // namespace

THueFindResult THueSearch::Find(const QString &typed, const THueGroups *table, std::optional<int> marked)
{
    m_lastText = typed;
    const THueQuery query = ParseHueQuery(typed);
    THueFindResult result;
    std::unique_ptr<THueRanking> ranking;
    if (query.Kind != THueQuery::TKind::Colour) {
        result = FindHue(query, table, marked);
    } else if (const QString refusal = TableRefusal(table); !refusal.isEmpty()) {
        result.Refusal = refusal;
    } else {
        ranking = std::make_unique<THueRanking>(*table, query.Colour);
        result.Hue = ranking->HueAt(0);
    }
    if (result.Hue && Walked(query)) {
        m_kind = query.Kind == THueQuery::TKind::Name ? TKind::Name : TKind::Colour;
        m_query = query;
        m_walkedText = typed;
        m_ranking = std::move(ranking);
    }
    return result;
}

THueFindResult THueSearch::FindSimilar(const THueGroups *table, std::optional<int> marked)
{
    if (const QString refusal = TableRefusal(table); !refusal.isEmpty())
        return {std::nullopt, refusal};
    if (!marked || !ShownHue(*table, *marked))
        return {std::nullopt, QStringLiteral("Mark a hue first")};
    m_kind = TKind::Similar;
    m_similarFrom = *marked;
    m_walkedText.clear();
    m_similar = std::make_unique<TSimilarRanking>(*table, *marked);
    return {*marked, {}};
}

void THueSearch::SetComparison(const THueComparison *comparison, const QString &loadedPath)
{
    if (m_kind == TKind::Comparison)
        m_kind.reset();
    m_comparison = comparison;
    m_loadedPath = loadedPath;
}

THueFindResult THueSearch::WalkComparison()
{
    if (!m_comparison || m_comparison->Differences().Hues.empty())
        return {std::nullopt, m_comparison ? m_comparison->Text(m_loadedPath) : QString()};
    m_kind = TKind::Comparison;
    m_walkedText.clear();
    return {m_comparison->Differences().Hues.front(), {}};
}

THueFindResult THueSearch::FindAgain(TFindDirection direction, const THueGroups *table, std::optional<int> marked)
{
    switch (*m_kind) {
    case TKind::Name:
        return FindHue(m_query, table, marked, direction);
    case TKind::Colour:
        if (const THueRanking *ranking = ColourRanking(table))
            return {HueInRanking(ranking->Order(), marked, direction), {}};
        return {std::nullopt, TableRefusal(table)};
    case TKind::Similar:
        if (const TSimilarRanking *ranking = SimilarRanking(table))
            return {HueInRanking(ranking->Order(), marked, direction), {}};
        if (const QString refusal = TableRefusal(table); !refusal.isEmpty())
            return {std::nullopt, refusal};
        return {std::nullopt, MissingHueText(QString::number(m_similarFrom + 1), m_similarFrom + 1, *table)};
    case TKind::Comparison:
        break;
    }
    const std::vector<int> &hues = m_comparison->Differences().Hues;
    if (hues.empty())
        return {std::nullopt, m_comparison->Text(m_loadedPath)};
    return {HueInNumberOrder(hues, marked, direction), {}};
}

std::vector<int> THueSearch::WalkedHues(const THueGroups *table)
{
    if (!m_kind)
        return {};
    switch (*m_kind) {
    case TKind::Name:
        return TableRefusal(table).isEmpty() ? HuesNamed(m_query.Text, *table) : std::vector<int>();
    case TKind::Colour: {
        const THueRanking *ranking = ColourRanking(table);
        return ranking ? ranking->Order().Hues() : std::vector<int>();
    }
    case TKind::Similar: {
        const TSimilarRanking *ranking = SimilarRanking(table);
        return ranking ? ranking->Order().Hues() : std::vector<int>();
    }
    case TKind::Comparison:
        break;
    }
    return m_comparison->Differences().Hues;
}

std::optional<double> THueSearch::WalkedDistance(const THueGroups *table, int hue)
{
    if (const THueRanking *ranking = ColourRanking(table); ranking && hue >= 0 && hue < ranking->Count())
        return ranking->DistanceOf(hue);
    if (const TSimilarRanking *ranking = SimilarRanking(table); ranking && hue >= 0 && hue < ranking->Order().Count())
        return ranking->DistanceOf(hue);
    return std::nullopt;
}

std::optional<TWalkedHues> THueSearch::WalkedList(const THueGroups *table)
{
    if (!m_kind)
        return std::nullopt;
    TWalkedHues walked;
    walked.Hues = WalkedHues(table);
    switch (*m_kind) {
    case TKind::Name:
        walked.Searched = m_query.Text;
        break;
    case TKind::Colour:
        walked.Searched = RgbText(m_query.Colour);
        walked.Colour = m_query.Colour;
        if (const THueRanking *ranking = ColourRanking(table)) {
            walked.Distances.reserve(walked.Hues.size());
            for (int hue : walked.Hues)
                walked.Distances.push_back(DeltaEText(ranking->DistanceOf(hue)));
        }
        break;
    case TKind::Similar:
        walked.Searched = HueLabelString(m_similarFrom);
        if (const TSimilarRanking *ranking = SimilarRanking(table)) {
            walked.Distances.reserve(walked.Hues.size());
            for (int hue : walked.Hues)
                walked.Distances.push_back(RampDeltaEText(ranking->DistanceOf(hue)));
        }
        break;
    case TKind::Comparison:
        walked.Searched = m_comparison->Path();
        break;
    }
    return walked;
}

const THueRanking *THueSearch::ColourRanking(const THueGroups *table)
{
    if (m_kind != TKind::Colour || !TableRefusal(table).isEmpty())
        return nullptr;
    if (!m_ranking)
        m_ranking = std::make_unique<THueRanking>(*table, m_query.Colour);
    return m_ranking.get();
}

const TSimilarRanking *THueSearch::SimilarRanking(const THueGroups *table)
{
    if (m_kind != TKind::Similar || !TableRefusal(table).isEmpty() || !ShownHue(*table, m_similarFrom))
        return nullptr;
    if (!m_similar)
        m_similar = std::make_unique<TSimilarRanking>(*table, m_similarFrom);
    return m_similar.get();
}

void THueSearch::TableChanged()
{
    m_ranking.reset();
    m_similar.reset();
}
