#include "hue_search.h"

THueFindResult THueSearch::Find(const QString &typed, const THueGroups *table, std::optional<int> marked)
{
    m_lastText = typed;
    const THueQuery query = ParseHueQuery(typed);
    const THueFindResult result = FindHue(query, table, marked);
    if (result.Hue && query.Kind == THueQuery::TKind::Name) {
        m_walked = query;
        m_walkedText = typed;
    }
    return result;
}

THueFindResult THueSearch::FindAgain(TFindDirection direction, const THueGroups *table,
                                     std::optional<int> marked) const
{
    return FindHue(*m_walked, table, marked, direction);
}
