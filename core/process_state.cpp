#include "core/process_state.h"

namespace {

ProcessState g_state;
ProcessState* g_current = &g_state;

} // namespace

ProcessState& Process()
{
    return *g_current;
}

ScopedProcessState::ScopedProcessState() : m_previous(g_current)
{
    g_current = &m_state;
}

ScopedProcessState::~ScopedProcessState()
{
    g_current = m_previous;
}
