; Calls for the simulator speed comparison: CALL and RETURN four deep, with a little work at every level;
; about 45 million instructions, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, acc
        endc
        org     0
        clrf    c1
        clrf    c2
        movlw   d'30'
        movwf   c3
        clrf    acc
outer   call    level1
        decfsz  c1,f
        goto    outer
        decfsz  c2,f
        goto    outer
        decfsz  c3,f
        goto    outer
finish  goto    finish

level1  incf    acc,f
        call    level2
        call    level2
        return
level2  movf    acc,w
        call    level3
        return
level3  addwf   acc,f
        call    level4
        return
level4  rlf     acc,f
        return
        end
