; Indirect addressing and calls for the simulator speed comparison: a subroutine sums a 16-byte table
; through FSR and INDF in both banks and returns a table value by a computed jump; about 60 million
; instructions, ending at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3, sum, n, pick
        endc
        org     0
        clrf    c1
        clrf    c2
        movlw   6
        movwf   c3
        clrf    sum
        clrf    pick
outer   call    addtable
        call    lookup
        addwf   sum,f
        incf    pick,f
        decfsz  c1,f
        goto    outer
        decfsz  c2,f
        goto    outer
        decfsz  c3,f
        goto    outer
finish  goto    finish

; Adds the 16 bytes from 20h (bank 0, then their bank 1 mirror at A0h) into sum.
addtable
        movlw   0x20
        movwf   FSR
        movlw   16
        movwf   n
add1    movf    INDF,w
        addwf   sum,f
        movwf   INDF
        bsf     FSR,7
        incf    INDF,f
        bcf     FSR,7
        incf    FSR,f
        decfsz  n,f
        goto    add1
        return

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
