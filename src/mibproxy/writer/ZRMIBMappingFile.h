#pragma once

#include "mibproxy/writer/ZRMIBTableWriter.h"

namespace zrcm {

// The optional file "ZRCMMIBProxy.xml" beside the host program. The standard tables have no column for a
// page printer's paper codes; this file says in which tables the host wants them:
//
//     <Mapping><Data name="PaperSize" table="true" type="integer" propertyPath="MIB.Paper"/></Mapping>
class CZRMIBMappingFile
{
public:
    // A file that is missing or malformed maps nothing.
    static CZRMIBMappingFile Load();

    void Apply(CZRMIBTableWriter& writer, const std::vector<ZRMIBMediaCodes>& inputs) const;

private:
    struct Entry
    {
        std::string path;
        bool isTable = false;
        bool isInteger = false;
    };

    static CZRMIBMappingFile Parse(std::string_view path);

    Entry m_paperSize;
    Entry m_paperType;
};

} // namespace zrcm
