#include "hue_search.h"

#include "hue_texts.h"

namespace {

bool Walked(const THueQuery &query)
{
    return query.Kind == THueQuery::TKind::Name || query.Kind == THueQuery::TKind::Colour;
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
        m_walked = query;
        m_walkedText = typed;
        m_ranking = std::move(ranking);
    }
    return result;
}

THueFindResult THueSearch::FindAgain(TFindDirection direction, const THueGroups *table, std::optional<int> marked)
{
    if (m_walked->Kind != THueQuery::TKind::Colour)
        return FindHue(*m_walked, table, marked, direction);
    const THueRanking *ranking = ColourRanking(table);
    if (!ranking)
        return {std::nullopt, TableRefusal(table)};
    const bool forward = direction == TFindDirection::Forward;
    // A marked hue the table no longer holds has no place: as if nothing
    // were marked.
    if (marked && *marked >= 0 && *marked < ranking->Count())
        return {ranking->HueFrom(*marked, forward ? 1 : -1), {}};
    return {ranking->HueAt(forward ? 0 : ranking->Count() - 1), {}};
}

const THueRanking *THueSearch::ColourRanking(const THueGroups *table)
{
    if (!m_walked || m_walked->Kind != THueQuery::TKind::Colour || !TableRefusal(table).isEmpty()) {
        return nullptr;
    }
    if (!m_ranking)
        m_ranking = std::make_unique<THueRanking>(*table, m_walked->Colour);
    return m_ranking.get();
}

std::optional<TWalkedHues> THueSearch::WalkedHues(const THueGroups *table)
{
    if (!m_walked)
        return std::nullopt;
    TWalkedHues walked;
    if (m_walked->Kind != THueQuery::TKind::Colour) {
        walked.Searched = m_walked->Text;
        if (TableRefusal(table).isEmpty())
            walked.Hues = HuesNamed(m_walked->Text, *table);
        return walked;
    }
    walked.Searched = RgbText(m_walked->Colour);
    walked.Colour = m_walked->Colour;
    if (const THueRanking *ranking = ColourRanking(table)) {
        walked.Hues = ranking->Leading(ranking->Count());
        walked.Distances.reserve(walked.Hues.size());
        for (int hue : walked.Hues)
            walked.Distances.push_back(DeltaEText(ranking->DistanceOf(hue)));
    }
    return walked;
}
