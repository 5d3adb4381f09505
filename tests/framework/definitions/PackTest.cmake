# Runs zrcm-pack as a user would, in the current folder: cmake -DPACK=PROGRAM -P PackTest.cmake

function(expect_pack entry expected_status expected_errors)
    file(REMOVE out.bin)
    file(WRITE list.xml "<List><File ${entry}/></List>")
    execute_process(COMMAND ${PACK} list.xml out.bin RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status STREQUAL expected_status OR NOT errors MATCHES "${expected_errors}")
        message(SEND_ERROR "${entry}: status ${status}, errors: ${errors}")
    endif()
    file(GLOB output out.bin)
    if((status EQUAL 0 AND NOT output) OR (NOT status EQUAL 0 AND output))
        message(SEND_ERROR "${entry}: there must be a container after success, and only then")
    endif()
endfunction()

file(WRITE good.xml "<a/>")
file(WRITE bad.xml "<a>\n<b>\n</a>\n")
file(WRITE bad.zrs "bool F()\n{ return (; }\n")

expect_pack("name='good.xml'" 0 "^$")
expect_pack("name='bad.xml'" 1 "^bad.xml:3: error: .*PXP_SYNTAX_ERROR")
expect_pack("name='bad.zrs' type='script'" 1 "^bad.zrs:2: error: EZRScriptCompileException")
expect_pack("name='missing.xml'" 1 "EZROpenException: File path=missing.xml")
