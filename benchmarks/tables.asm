; Jump tables for the simulator speed comparison: a RETLW table read by a computed jump through PCL, and a
; jump table of GOTOs through PCL; about 58 million instructions, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, pick, sum
        endc
        org     0
        clrf    c1
        clrf    c2
        movlw   d'60'
        movwf   c3
        clrf    pick
        clrf    sum
next    incf    pick,f
        call    lookup
        addwf   sum,f
        movf    pick,w
        andlw   0x03
        addwf   PCL,f
        goto    case0
        goto    case1
        goto    case2
        goto    case3
case0   incf    sum,f
        goto    count
case1   decf    sum,f
        goto    count
case2   swapf   sum,f
        goto    count
case3   comf    sum,f
count   decfsz  c1,f
        goto    next
        decfsz  c2,f
        goto    next
        decfsz  c3,f
        goto    next
finish  goto    finish

; W := the table entry picked by the low bits of pick.
lookup  movf    pick,w
        andlw   0x07
        addwf   PCL,f
        retlw   1
        retlw   2
        retlw   3
        retlw   5
        retlw   8
        retlw   13
        retlw   21
        retlw   34
        end
