#pragma once

#include <cstring>
#include <memory>
#include <utility>

namespace Orvex::Serialization {

/// One value of any item kind with its type code, as the data buffers hold it:
/// numbers as their raw little-endian bytes, a text with its NUL, a byte block,
/// or for an object a nested stream of class Nested (`CMemDataObject` in data
/// buffers, `CIncrementalMemDataObject` in undo snapshots).
///
/// | code | kind       | length                                 |
/// |------|------------|----------------------------------------|
/// | -1   | none       | the constructor's size                 |
/// | 0    | object     | 1 while a nested stream is held        |
/// | 1..4 | bool, int, float, double | 1, 4, 4, 8               |
/// | 5    | text       | text length + 1; 0 for a null text     |
/// | 6    | byte block | the block's length                     |
///
/// Invariants: the bytes exist exactly when the length is positive and the code
/// is not 0; a text's bytes always end with a NUL, so nothing reads past them.
///
/// Users define the members of their holder where Nested is complete (it is
/// deleted with the value). Ownership: the value owns its bytes and its nested
/// stream. Thread: one at a time. Real-time safe: no (setters and text getters
/// allocate).
template <class Nested>
class TTypedValue
{
public:
    enum TypeCode : int
    {
        NoValue = -1,
        ObjectValue = 0,
        BoolValue = 1,
        IntValue = 2,
        FloatValue = 3,
        DoubleValue = 4,
        TextValue = 5,
        BytesValue = 6
    };

    /// Code -1 with `size` zeroed bytes (none for 0).
    explicit TTypedValue(int size) : m_Length(size > 0 ? size : 0)
    {
        if (m_Length > 0)
            m_Bytes.reset(new unsigned char[m_Length]());
    }
    TTypedValue(const TTypedValue&) = delete;
    TTypedValue& operator=(const TTypedValue&) = delete;

    int GetTypeCode() const { return m_TypeCode; }
    int GetLength() const { return m_Length; }
    /// The stored bytes (null for an empty value and for an object).
    const unsigned char* GetBytes() const { return m_Bytes.get(); }
    /// The nested stream of an object value, or null.
    const Nested* GetObject() const { return m_TypeCode == ObjectValue && m_Length != 0 ? m_Object.get() : nullptr; }

    bool GetValue(bool& value) const { return GetNumber(BoolValue, value); }
    bool GetValue(int& value) const { return GetNumber(IntValue, value); }
    bool GetValue(float& value) const { return GetNumber(FloatValue, value); }
    bool GetValue(double& value) const { return GetNumber(DoubleValue, value); }

    /// A new[] copy of the text with its NUL, or null for an empty value.
    bool GetValue(char*& text) const
    {
        if (m_TypeCode != TextValue)
            return false;
        text = CopyBytes<char>();
        return true;
    }

    /// A new[] copy of the block and its length, or null and 0 when empty.
    bool GetValue(void*& bytes, int& length) const
    {
        if (m_TypeCode != BytesValue)
            return false;
        bytes = CopyBytes<unsigned char>();
        length = bytes != nullptr ? m_Length : 0;
        return true;
    }

    bool SetValue(const bool& value) { return SetNumber(BoolValue, value); }
    bool SetValue(const int& value) { return SetNumber(IntValue, value); }
    bool SetValue(const float& value) { return SetNumber(FloatValue, value); }
    bool SetValue(const double& value) { return SetNumber(DoubleValue, value); }

    /// A null text is stored as an empty value (length 0).
    bool SetValue(const char* text)
    {
        Reset(TextValue);
        if (text != nullptr)
            StoreCopy(text, static_cast<int>(std::strlen(text)) + 1);
        return true;
    }

    /// A copy of `length` bytes; a null block or a length of 0 or less stores an
    /// empty block.
    bool SetValue(const void* bytes, int length)
    {
        Reset(BytesValue);
        if (bytes != nullptr && length > 0)
            StoreCopy(bytes, length);
        return true;
    }

    /// Holds `object` (null: an empty object value) with code 0.
    void SetObject(std::unique_ptr<Nested> object)
    {
        Reset(ObjectValue);
        if (object != nullptr)
        {
            m_Object = std::move(object);
            m_Length = 1;
        }
    }

    bool IsEqual(bool value) const { return IsEqualNumber(BoolValue, value); }
    bool IsEqual(int value) const { return IsEqualNumber(IntValue, value); }
    bool IsEqual(float value) const { return IsEqualNumber(FloatValue, value); }
    bool IsEqual(double value) const { return IsEqualNumber(DoubleValue, value); }

    /// A text value equal to `text` byte for byte; null equals only the null
    /// text, which differs from "".
    bool IsEqual(const char* text) const
    {
        if (m_TypeCode != TextValue)
            return false;
        if (text == nullptr)
            return m_Bytes == nullptr;
        return m_Bytes != nullptr && std::strcmp(reinterpret_cast<const char*>(m_Bytes.get()), text) == 0;
    }

    /// A block value of the same bytes; a null block equals only the empty block.
    bool IsEqual(const void* bytes, int length) const
    {
        if (m_TypeCode != BytesValue)
            return false;
        if (bytes == nullptr)
            return m_Bytes == nullptr;
        return length == m_Length && m_Bytes != nullptr && std::memcmp(m_Bytes.get(), bytes, m_Length) == 0;
    }

    /// Drops the value (length 0, no bytes, no object) and takes `typeCode`.
    void Reset(int typeCode)
    {
        m_Bytes.reset();
        m_Object.reset();
        m_Length = 0;
        m_TypeCode = typeCode;
    }

    /// Adopts a block read from outside (new[] of unsigned char, owned from now
    /// on) as the bytes of the current code. A negative length, or a text whose
    /// last byte is not a NUL, is rejected: false, the value stays empty.
    bool AdoptBytes(void* block, int length)
    {
        std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(block));
        if (length < 0 || (length > 0 && owned == nullptr))
            return false;
        if (m_TypeCode == TextValue && length > 0 && owned[length - 1] != '\0')
            return false;
        if (length > 0)
        {
            m_Bytes = std::move(owned);
            m_Length = length;
        }
        return true;
    }

private:
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "numbers are stored as their little-endian bytes");

    // A stored bool is one byte; any byte but 0 reads as true, so a block from
    // outside never yields an invalid bool.
    static void Encode(bool value, unsigned char* bytes) { bytes[0] = value ? 1 : 0; }
    static void Decode(const unsigned char* bytes, bool& value) { value = bytes[0] != 0; }
    template <class T>
    static void Encode(T value, unsigned char* bytes)
    {
        std::memcpy(bytes, &value, sizeof(T));
    }
    template <class T>
    static void Decode(const unsigned char* bytes, T& value)
    {
        std::memcpy(&value, bytes, sizeof(T));
    }

    template <class T>
    bool HoldsNumber(int typeCode) const
    {
        return m_TypeCode == typeCode && m_Length == static_cast<int>(sizeof(T)) && m_Bytes != nullptr;
    }

    template <class T>
    bool GetNumber(int typeCode, T& value) const
    {
        if (!HoldsNumber<T>(typeCode))
            return false;
        Decode(m_Bytes.get(), value);
        return true;
    }

    template <class T>
    bool SetNumber(int typeCode, T value)
    {
        Reset(typeCode);
        unsigned char bytes[sizeof(T)];
        Encode(value, bytes);
        StoreCopy(bytes, static_cast<int>(sizeof(T)));
        return true;
    }

    template <class T>
    bool IsEqualNumber(int typeCode, T value) const
    {
        T stored{};
        return GetNumber(typeCode, stored) && stored == value;
    }

    void StoreCopy(const void* bytes, int length)
    {
        m_Bytes.reset(new unsigned char[length]);
        std::memcpy(m_Bytes.get(), bytes, length);
        m_Length = length;
    }

    template <class Char>
    Char* CopyBytes() const
    {
        if (m_Bytes == nullptr || m_Length <= 0)
            return nullptr;
        Char* copy = new Char[m_Length];
        std::memcpy(copy, m_Bytes.get(), m_Length);
        return copy;
    }

    int m_Length;
    int m_TypeCode = NoValue;
    std::unique_ptr<unsigned char[]> m_Bytes;
    std::unique_ptr<Nested> m_Object;
};

} // namespace Orvex::Serialization
