; Every byte and literal instruction with its flags: each result and STATUS are kept in RAM.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        a, b, r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15
        s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15
        t0, t1, t2, t3, t4, t5, t6, t7
        endc
keep    macro   result, flags
        movwf   result
        swapf   STATUS,w
        movwf   flags
        endm
        org     0
        #include "preamble.inc"
        movlw   0x0F
        movwf   a
        movlw   0x01
        addwf   a,w             ; 10h: DC
        keep    r0, s0
        movlw   0xFF
        addlw   0x01            ; 00h: C, DC, Z
        keep    r1, s1
        movlw   0x05
        sublw   0x05            ; 0: C, DC, Z
        keep    r2, s2
        movlw   0x05
        sublw   0x04            ; FFh: borrow
        keep    r3, s3
        movlw   0x10
        movwf   b
        movlw   0x01
        subwf   b,f             ; 0Fh: digit borrow
        movf    b,w
        keep    r4, s4
        movlw   0xF0
        movwf   a
        movlw   0x0F
        andwf   a,w
        keep    r5, s5
        iorwf   a,w
        keep    r6, s6
        xorlw   0xFF
        keep    r7, s7
        movlw   0x5A
        xorwf   a,f
        movf    a,w
        keep    r8, s8
        comf    a,f
        movf    a,w
        keep    r9, s9
        movlw   0xFF
        movwf   a
        incf    a,f
        movf    a,w
        keep    r10, s10
        decf    a,f
        movf    a,w
        keep    r11, s11
        movlw   0x81
        movwf   a
        bsf     STATUS,C
        rrf     a,f
        rlf     a,w
        keep    r12, s12
        swapf   a,w
        keep    r13, s13
        movlw   0x01
        movwf   a
        decfsz  a,f
        goto    bad
        movlw   0xFF
        movwf   b
        incfsz  b,f
        goto    bad
        movf    b,w
        keep    r14, s14
        clrw
        keep    r15, s15
        clrf    a
        bsf     a,7
        bsf     a,0
        bcf     a,7
        btfsc   a,0
        incf    a,f
        btfss   a,1
        incf    a,f
        movf    a,w
        movwf   t0
        movlw   0x3C
        andlw   0x0F
        iorlw   0x40
        movwf   t1
        clrwdt
        nop
        movlw   0x77
        movwf   t2
        movf    t2,f
        clrf    t3
finish  goto    finish
bad     goto    bad
        #include "eeprom64.inc"
        end
