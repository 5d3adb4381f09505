// CZRScript::Execute: a stack machine over tagged values.

#include "script/ZRScript.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThreadLocal.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptException.h"
#include "script/ZRScriptExtendIF.h"
#include "script/ZRScriptImage.h"
#include "script/ZRScriptParams.h"
#include "script/debug/ZRScriptDebugger.h"

#include <functional>
#include <utility>
#include <vector>

namespace zrcm {
namespace {

using Op = ZRScriptOpcode;

// Runs nest on the host's stack. They are counted for the thread, since a host function may start one too.
constexpr int kMaxNestedRuns = 100;
TZRThreadLocal<int> nestedRuns;
// Once a run has been too deep, none starts until the outermost has ended. A host may carry on after a run
// that failed, and scripts that each start two more would then climb back to the limit 2^100 times.
TZRThreadLocal<bool> isNestedTooDeep;

// Where a run looks for the names that its function does not declare.
struct Surroundings
{
    const CZRScriptCollection* pCollection;
    IZRScriptExtendIF* pExtension;
    void* pContext;
};

// The state of one call of a script function. The code is not trusted: it may come from a container file.
class CZRScriptRun
{
public:
    CZRScriptRun(const CZRScript& script, ZRBytesView code, CZRScriptParams& frame, Surroundings surroundings)
        : m_script(script),
          m_codeSize(code.size()),
          m_code(code),
          m_frame(frame),
          m_surroundings(surroundings)
    {
        nestedRuns.Set(nestedRuns.Get() + 1);
        isNestedTooDeep.Set(nestedRuns.Get() > (isNestedTooDeep.Get() ? 1 : kMaxNestedRuns));
    }

    ~CZRScriptRun() { nestedRuns.Set(nestedRuns.Get() - 1); }
    CZRScriptRun(const CZRScriptRun&) = delete;
    CZRScriptRun& operator=(const CZRScriptRun&) = delete;

    void BindParameters(ZRBytesView table);
    void Run();

private:
    void RunInstructions();
    // False when the instruction ends the function.
    bool Step(Op opcode);

    void Declare();
    void Jump(bool taken);
    void PushVariable(std::string_view name);
    void AddArgument();
    void Call(std::string_view name);
    bool CallScript(std::string_view name, CZRScriptParams& frame) const;
    bool CallHost(std::string_view name, CZRScriptParams& frame) const;
    void Assign();
    void Increment(Op opcode);
    template <class Operator>
    void ApplyBinary(Operator apply);

    template <class Number>
    Number ReadOperand();
    std::string_view ReadString();
    CZRVariant& Push() { return m_stack.emplace_back(); }
    void Push(CZRVariant value) { m_stack.push_back(std::move(value)); }
    CZRVariant Pop();
    CZRScriptParams& TopFrame() const;
    void AskHost(const std::function<void(IZRScriptExtendIF&)>& question) const;

    // The line of the running instruction; 0 before the first.
    uint32_t GetLine() const { return m_started ? m_script.GetLine(m_position) : 0; }
    [[noreturn]] void Fail(ZRScriptError error, const ZRLocation& where = kScriptModule) const;

    const CZRScript& m_script;
    size_t m_codeSize;
    CZRByteReader m_code;
    uint32_t m_position = 0;
    bool m_started = false;
    CZRScriptParams& m_frame;
    Surroundings m_surroundings;

    // The stack and the frames hold references into the two tables.
    ZRScriptVariables m_variables;
    ZRScriptVariables m_parameters;
    std::vector<CZRVariant> m_stack;
    CZRScriptParamsStack m_frames;
};

// The value that a variable passed as an argument holds. An object parameter thus receives the object itself,
// and a variable that holds no object fails as every other use of it does.
const CZRVariant& ReadThroughVariables(const CZRVariant& argument)
{
    const CZRVariant* pValue = &argument;
    while (pValue->GetType() == ZRVariantType::Pointer)
        pValue = pValue->GetPointer();
    return *pValue;
}

void CZRScriptRun::BindParameters(ZRBytesView table)
{
    CZRByteReader entries(table);
    CZRScriptParamIterator argument = m_frame.GetIterator();
    for (; entries.GetRemaining() >= kScriptParameterSize; argument.Next()) {
        if (argument.IsEnd())
            Fail(ZRScriptError::ParamsCountError);
        const auto type = static_cast<ZRVariantType>(entries.ReadU8());
        m_parameters[m_script.ReadString(entries)].ConvertTo(type, ReadThroughVariables(*argument.Get()));
    }
    if (!argument.IsEnd())
        Fail(ZRScriptError::ParamsCountError);
}

void CZRScriptRun::Run()
{
    m_started = true;
    if (isNestedTooDeep.Get())
        Fail(ZRScriptError::UnexpectedError);

    ZRFailure failure = ZRTry(kScriptModule, [&] { RunInstructions(); });
    if (!failure)
        return;
    ScriptDebugErrorHook(*failure);
    if (!ZRAs<EZRScriptException>(failure))
        Fail(ZRScriptError::UnexpectedError);
    ZRRethrow(std::move(failure));
}

void CZRScriptRun::RunInstructions()
{
    ZR_SCRIPT_DEBUG_CONTEXT debug{
        .pScript = &m_script,
        .pFileInfo = IsScriptDebugging() ? FindScrDbgFileInfo(m_script.GetScriptName()) : nullptr,
        .pExtension = m_surroundings.pExtension,
        .pVariables = &m_variables,
        .pParameters = &m_parameters,
    };
    for (bool running = true; running;) {
        m_position = static_cast<uint32_t>(m_code.GetPosition());
        const auto opcode = static_cast<Op>(ReadOperand<uint8_t>());
        if (debug.pFileInfo) {
            debug.position = m_position;
            ScriptDebugLineHook(debug);
        }
        running = Step(opcode);
    }
}

bool CZRScriptRun::Step(Op opcode)
{
    switch (opcode) {
    case Op::Declare: Declare(); break;
    case Op::Jump:
        // No instruction discards the value of a statement. A jump lies between statements, and every pass
        // of a loop has one, so this is where they go.
        m_stack.clear();
        Jump(true);
        break;
    case Op::JumpIfFalse: Jump(!Pop().ToBool()); break;
    case Op::PushFrame: m_frames.Push(); break;
    case Op::AddArgument: AddArgument(); break;
    case Op::ReturnValue: m_frame.GetReturnValue().SetValue(Pop()); return false;
    case Op::Return: return false;

    case Op::Multiply: ApplyBinary(std::multiplies()); break;
    case Op::Divide: ApplyBinary(std::divides()); break;
    case Op::Modulo: ApplyBinary(std::modulus()); break;
    case Op::Add: ApplyBinary(std::plus()); break;
    case Op::Subtract: ApplyBinary(std::minus()); break;

    case Op::Assign: Assign(); break;

    case Op::Less: ApplyBinary(std::less()); break;
    case Op::Greater: ApplyBinary(std::greater()); break;
    case Op::LessEqual: ApplyBinary(std::less_equal()); break;
    case Op::GreaterEqual: ApplyBinary(std::greater_equal()); break;
    case Op::Equal: ApplyBinary(std::equal_to()); break;
    case Op::NotEqual: ApplyBinary(std::not_equal_to()); break;
    case Op::LogicalAnd: ApplyBinary(std::logical_and()); break;
    case Op::LogicalOr: ApplyBinary(std::logical_or()); break;

    case Op::BitAnd: ApplyBinary(std::bit_and()); break;
    case Op::BitXor: ApplyBinary(std::bit_xor()); break;
    case Op::BitOr: ApplyBinary(std::bit_or()); break;
    case Op::ShiftLeft:
        ApplyBinary([](const auto& value, const auto& count) { return value << count; });
        break;
    case Op::ShiftRight:
        ApplyBinary([](const auto& value, const auto& count) { return value >> count; });
        break;

    case Op::UnaryPlus: Push(Pop()); break;
    case Op::Negate: Push(Pop() * CZRVariant(-1)); break;
    case Op::PostIncrement:
    case Op::PostDecrement:
    case Op::PreIncrement:
    case Op::PreDecrement: Increment(opcode); break;
    case Op::BoolTest: Push(CZRVariant(!Pop().ToBool())); break;
    case Op::Complement: Push(~Pop()); break;

    case Op::PushLong: Push().SetLong(ReadOperand<int32_t>()); break;
    case Op::PushULong: Push().SetULong(ReadOperand<uint32_t>()); break;
    case Op::PushDouble: Push().SetDouble(ReadOperand<double>()); break;
    case Op::PushString: Push().SetString(ZRInvertBits(ReadString())); break;
    case Op::PushTrue: Push().SetBool(true); break;
    case Op::PushFalse: Push().SetBool(false); break;
    case Op::PushNull: Push(); break;
    case Op::PushVariable: PushVariable(ReadString()); break;
    case Op::Call: Call(ReadString()); break;

    default: Fail(ZRScriptError::UnexpectedError);
    }
    return true;
}

// A variable that already has the type keeps its value, as when a loop passes its declaration again.
void CZRScriptRun::Declare()
{
    const std::string_view name = ReadString();
    m_variables[name].SetType(static_cast<ZRVariantType>(ReadOperand<uint8_t>()));
}

void CZRScriptRun::Jump(bool taken)
{
    const auto target = ReadOperand<uint32_t>();
    if (target >= m_codeSize)
        Fail(ZRScriptError::UnexpectedError);
    if (taken)
        m_code.Seek(target);
}

void CZRScriptRun::PushVariable(std::string_view name)
{
    for (ZRScriptVariables* pTable : {&m_variables, &m_parameters}) {
        if (const auto entry = pTable->find(name); entry != pTable->end()) {
            Push().SetPointer(&entry->second);
            return;
        }
    }
    IZRVariantObjectIF* pObject = nullptr;
    AskHost([&](IZRScriptExtendIF& host) { pObject = host.GetVariable(name); });
    if (!pObject)
        Fail(ZRScriptError::NoVariableError);
    Push().SetObject(pObject);
}

void CZRScriptRun::AddArgument()
{
    CZRScriptParams& frame = TopFrame();
    *frame.AddNew() = Pop();
}

void CZRScriptRun::Call(std::string_view name)
{
    CZRScriptParams& frame = TopFrame();
    if (!m_script.CallBuiltin(name, frame, m_position) && !CallScript(name, frame) && !CallHost(name, frame))
        Fail(ZRScriptError::NoFunctionError);
    Push(std::move(frame.GetReturnValue()));
    m_frames.Pop();
}

bool CZRScriptRun::CallScript(std::string_view name, CZRScriptParams& frame) const
{
    const auto& [pCollection, pExtension, pContext] = m_surroundings;
    const CZRScript* pCallee = pCollection ? pCollection->Find(name) : nullptr;
    if (pCallee)
        pCallee->Execute(frame, pCollection, pExtension, pContext);
    return pCallee != nullptr;
}

bool CZRScriptRun::CallHost(std::string_view name, CZRScriptParams& frame) const
{
    bool called = false;
    AskHost([&](IZRScriptExtendIF& host) {
        called = host.CallFunction(name, frame, nullptr, m_surroundings.pContext);
    });
    return called;
}

// The target keeps its type, and stays on the stack as the value of the assignment.
void CZRScriptRun::Assign()
{
    const CZRVariant value = Pop();
    CZRVariant target = Pop();
    CZRVariant converted;
    converted.ConvertTo(target.GetValueType(), value);
    target.SetValue(converted);
    Push(std::move(target));
}

void CZRScriptRun::Increment(Op opcode)
{
    const bool adds = opcode == Op::PostIncrement || opcode == Op::PreIncrement;
    const bool isPostfix = opcode == Op::PostIncrement || opcode == Op::PostDecrement;
    const CZRVariant one(1);

    CZRVariant variable = Pop();
    CZRVariant before;
    before.SetValue(variable);
    variable.SetValue(adds ? before + one : before - one);
    Push(std::move(isPostfix ? before : variable));
}

template <class Operator>
void CZRScriptRun::ApplyBinary(Operator apply)
{
    const CZRVariant right = Pop();
    const CZRVariant left = Pop();
    Push(CZRVariant(apply(left, right)));
}

template <class Number>
Number CZRScriptRun::ReadOperand()
{
    const auto operand = m_code.Read<Number>();
    if (!m_code.IsOk())
        Fail(ZRScriptError::UnexpectedError);
    return operand;
}

std::string_view CZRScriptRun::ReadString()
{
    const std::string_view text = m_script.ReadString(m_code);
    if (!m_code.IsOk())
        Fail(ZRScriptError::UnexpectedError);
    return text;
}

CZRVariant CZRScriptRun::Pop()
{
    if (m_stack.empty())
        Fail(ZRScriptError::StackError);
    CZRVariant top = std::move(m_stack.back());
    m_stack.pop_back();
    return top;
}

CZRScriptParams& CZRScriptRun::TopFrame() const
{
    CZRScriptParams* pFrame = m_frames.Top();
    if (!pFrame)
        Fail(ZRScriptError::ParamsStackError);
    return *pFrame;
}

// Does nothing without a host. A host cannot know where it was called from, so that is added to its errors.
void CZRScriptRun::AskHost(const std::function<void(IZRScriptExtendIF&)>& question) const
{
    if (!m_surroundings.pExtension)
        return;
    ZRFailure failure = ZRTry(kScriptModule, [&] { question(*m_surroundings.pExtension); });
    if (!failure)
        return;
    if (auto* pError = dynamic_cast<EZRScriptException*>(failure.get())) {
        pError->SetScriptName(m_script.GetScriptName());
        pError->SetScriptLine(GetLine());
        CZRTrace::TraceException(*pError);
    }
    ZRRethrow(std::move(failure));
}

void CZRScriptRun::Fail(ZRScriptError error, const ZRLocation& where) const
{
    ZRRaise<EZRScriptException>(where, error, m_script.GetScriptName(), GetLine(), true);
}

} // namespace

void CZRScript::Execute(CZRScriptParams& frame, const CZRScriptCollection* pCollection,
                        IZRScriptExtendIF* pExtension, void* pContext) const
{
    ZROperation(kScriptModule, [&] {
        if (GetData().empty())
            ZRRaise<EZRScriptException>(kScriptModule, ZRScriptError::NoCode, m_scriptName, 0U, true);
        frame.ClearReturnValue();
        CZRScriptRun run(*this, m_sections.code, frame, {pCollection, pExtension, pContext});
        run.BindParameters(m_sections.parameters);
        run.Run();
    });
}

} // namespace zrcm
