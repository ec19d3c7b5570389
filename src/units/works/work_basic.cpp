#include "units/works/work_basic.h"

#include <algorithm>

#include "core/definitions/definition_source.h"
#include "engine/content/schema.h"

namespace Vessaro {

template <typename Unit, typename Root>
void WorkKind<Unit, Root>::Load(std::string_view folder) {
  list = ReadDefinitionsOf<Root>(folder);
  std::sort(list.begin(), list.end(),
            [](const Root* a, const Root* b) { return a->priority < b->priority; });
}

template <typename Unit, typename Root>
Root* WorkKind<Unit, Root>::Get(std::string_view work_id) {
  return FindById(list, work_id);
}

template class WorkKind<Colonist, WorkBasic>;
template class WorkKind<Soldier, SoldierWorkBasic>;

void WorkBasic::Describe(Engine::Schema<WorkBasic>& schema) {
  // The fields live in the shared base; the schema wants them as members of this kind.
  std::string WorkBasic::*id_field = &WorkBasic::id;
  std::int32_t WorkBasic::*priority_field = &WorkBasic::priority;
  float WorkBasic::*range_field = &WorkBasic::range;
  schema.Field("id", id_field).Field("priority", priority_field).Field("range", range_field);
}

void SoldierWorkBasic::Describe(Engine::Schema<SoldierWorkBasic>& schema) {
  // The fields live in the shared base; the schema wants them as members of this kind.
  std::string SoldierWorkBasic::*id_field = &SoldierWorkBasic::id;
  std::int32_t SoldierWorkBasic::*priority_field = &SoldierWorkBasic::priority;
  float SoldierWorkBasic::*range_field = &SoldierWorkBasic::range;
  schema.Field("id", id_field).Field("priority", priority_field).Field("range", range_field);
}

}  // namespace Vessaro
