# Fails if one of FILES includes a header of a library that is not among ALLOWED. FOLDERS lists all libraries.
cmake_minimum_required(VERSION 3.25)

# In this order a subfolder comes before its parent, so the first match owns the header.
list(SORT FOLDERS ORDER DESCENDING)

foreach(file IN LISTS FILES)
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(include IN LISTS includes)
        if(include MATCHES "\\.\\./")
            message(SEND_ERROR "${file}: ${include}: name headers by their path below src/")
        endif()
        foreach(folder IN LISTS FOLDERS)
            if(include MATCHES "\"${folder}/")
                if(NOT folder IN_LIST ALLOWED)
                    message(SEND_ERROR "${file}: ${include}: this library may not use ${folder}")
                endif()
                break()
            endif()
        endforeach()
    endforeach()
endforeach()
